// bench/arinc/gen: writes a deterministic ARINC 424 file shaped like a whole
// US cycle of the FAA's CIFP, made from scratch.
//
//   arinc-gen OUTPUT_FILE [--airports N] [--seed N]
//
// Per airport (three in ten with a three-character identifier), as in the
// FAA's file: its reference point, runways, terminal
// waypoints (some with a continuation record), approaches, a localizer;
// about one airport in three has SIDs and STARs, the large ones many, with
// runway transitions (RWnnB among them), vectors legs, common routes,
// enroute transitions and holds. Besides them: enroute waypoints, VHF
// navaids (some DME only), NDBs and airways, which the import reads or
// passes over. Every fix a leg names is defined, so the file imports.
// The default of 3,450 airports gives about 400,000 records, 53 MB.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../gen/random.h"

namespace sidstar::bench {
namespace {

struct Options {
  std::string file;
  int airports = 3450;
  uint64_t seed = 20250417;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "arinc-gen: %s\n", message.c_str());
  std::exit(1);
}

// OUTPUT_FILE, then pairs of an option and its number.
Options ParseOptions(int argc, char** argv) {
  if (argc % 2 != 0) Fail("usage: arinc-gen OUTPUT_FILE [--airports N] [--seed N]");
  Options options{argv[1]};
  for (int i = 2; i < argc; i += 2) {
    const std::string option = argv[i];
    const long value = std::strtol(argv[i + 1], nullptr, 10);
    if (value <= 0) Fail("bad value for " + option);
    if (option == "--airports") {
      options.airports = static_cast<int>(value);
    } else if (option == "--seed") {
      options.seed = static_cast<uint64_t>(value);
    } else {
      Fail("unknown option " + option);
    }
  }
  return options;
}

// A fix as a leg names it: identifier, ICAO code, section and subsection.
struct Fix {
  std::string identifier;
  std::string icao_code;
  std::string section;
};

// One record, built field by field and written out with its line feed.
class Writer {
 public:
  explicit Writer(const std::string& file) : out_(std::fopen(file.c_str(), "wbx")) {
    if (out_ == nullptr) Fail(file + " cannot be made (does it exist?)");
  }
  ~Writer() {
    if (std::fclose(out_) != 0) Fail("writing failed");
  }
  void Begin() { record_.assign(132, ' '); }
  void Put(size_t column, const std::string& text) {
    std::memcpy(&record_[column - 1], text.data(), std::min(text.size(), 133 - column));
  }
  void End() {
    const std::string number = std::to_string(100000 + (++records_ % 90000));
    Put(124, number.substr(1));
    Put(129, "2504");
    record_ += '\n';
    std::fwrite(record_.data(), 1, record_.size(), out_);
  }
  uint64_t Records() const { return records_; }

 private:
  std::FILE* out_;
  std::string record_;
  uint64_t records_ = 0;
};

std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(width - std::min<int>(width, static_cast<int>(text.size())), '0') + text;
}

std::string Padded(const std::string& text, size_t size) {
  return text + std::string(size - std::min(size, text.size()), ' ');
}

// "N40382374" or "W073464329" for a position in hundredths of a second.
std::string Coordinate(int64_t hundredths, bool latitude) {
  const char hemisphere = latitude ? (hundredths < 0 ? 'S' : 'N') : (hundredths < 0 ? 'W' : 'E');
  const int64_t value = hundredths < 0 ? -hundredths : hundredths;
  return hemisphere + Digits(static_cast<int>(value / 360000), latitude ? 2 : 3) +
         Digits(static_cast<int>(value / 6000 % 60), 2) +
         Digits(static_cast<int>(value / 100 % 60), 2) + Digits(static_cast<int>(value % 100), 2);
}

class Cycle {
 public:
  Cycle(const Options& options) : options_(options), random_(options.seed), out_(options.file) {}
  void Write();
  uint64_t Records() const { return out_.Records(); }

 private:
  struct Airport {
    std::string key, icao_code;
    int64_t latitude, longitude;
    std::vector<std::string> runways;  // "04L"
    std::vector<Fix> terminal;
  };
  std::string Name(uint64_t number, size_t size);
  void Position(int64_t latitude, int64_t longitude, size_t column);
  void EnrouteWaypoints(int count);
  void Navaids(int count);
  void Airways(int count);
  Airport MakeAirport(int number);
  void AirportRecords(const Airport& airport);
  void Approaches(const Airport& airport);
  void Procedures(const Airport& airport, char subsection, int count);
  void Leg(const Airport& airport, char subsection, const std::string& procedure, char route_type,
           const std::string& transition, int sequence, const Fix* fix, const char* path);
  const Fix& Enroute() { return enroute_[random_.Next() % enroute_.size()]; }
  // One of the FAA's ICAO codes of the US, K1 to K7.
  std::string IcaoCode() { return {'K', static_cast<char>('0' + random_.Between(1, 7))}; }

  Options options_;
  Random random_;
  Writer out_;
  std::vector<Fix> enroute_;
  uint64_t names_ = 0;
};

// A name of `size` letters, a different one for every number.
std::string Cycle::Name(uint64_t number, size_t size) {
  std::string name(size, 'A');
  for (size_t i = size; i-- > 0; number /= 26) name[i] = static_cast<char>('A' + number % 26);
  return name;
}

void Cycle::Position(int64_t latitude, int64_t longitude, size_t column) {
  out_.Put(column, Coordinate(latitude, true));
  out_.Put(column + 9, Coordinate(longitude, false));
}

int64_t Around(Random& random, int64_t centre, int spread) {
  return centre + random.Between(-spread, spread);
}

constexpr int64_t kDegree = 360000;

void Cycle::EnrouteWaypoints(int count) {
  for (int i = 0; i < count; ++i) {
    Fix fix{Name(++names_ * 7919 % 11881376, 5), IcaoCode(), "EA"};
    out_.Begin();
    out_.Put(1, "SUSAEAENRT   " + fix.identifier + " " + fix.icao_code + "0    W     ");
    Position(random_.Between(25 * kDegree, 49 * kDegree),
             -random_.Between(67 * kDegree, 125 * kDegree), 33);
    out_.Put(75, "W0130     NAR           " + fix.identifier);
    out_.End();
    enroute_.push_back(fix);
  }
}

void Cycle::Navaids(int count) {
  for (int i = 0; i < count; ++i) {
    Fix fix{Name(++names_, 3), IcaoCode(), "D "};
    const int64_t latitude = random_.Between(25 * kDegree, 49 * kDegree);
    const int64_t longitude = -random_.Between(67 * kDegree, 125 * kDegree);
    out_.Begin();
    out_.Put(1, "SUSAD        " + fix.identifier + "   " + fix.icao_code + "011440VDHW");
    const bool dme_only = random_.Percent(10);
    if (!dme_only) Position(latitude, longitude, 33);
    out_.Put(52, fix.identifier);
    Position(latitude, longitude, 56);
    out_.Put(75, "W0130002000     NAR" + fix.identifier + " VORTAC");
    out_.End();
    enroute_.push_back(fix);
    if (random_.Percent(50)) {  // an NDB of its own name
      Fix ndb{fix.identifier, fix.icao_code, "DB"};
      out_.Begin();
      out_.Put(1, "SUSADB       " + ndb.identifier + "   " + ndb.icao_code + "002770H  W ");
      Position(Around(random_, latitude, 3000), Around(random_, longitude, 3000), 33);
      out_.Put(75, "E0170           NAR" + ndb.identifier + " NDB");
      out_.End();
      enroute_.push_back(ndb);
    }
  }
}

// Airway records, which the import passes over.
void Cycle::Airways(int count) {
  for (int i = 0; i < count; ++i) {
    const Fix& fix = Enroute();
    out_.Begin();
    out_.Put(1, "SUSAER       V" + Digits(i / 20 % 500, 3) + "      " + Digits(i % 20 * 10, 4) +
                    Padded(fix.identifier, 5) + fix.icao_code + fix.section + "0    OL 0     D");
    out_.End();
  }
}

Cycle::Airport Cycle::MakeAirport(int number) {
  Airport airport;
  // As in the FAA's file, many small airports have a three-character
  // identifier ("50F "), which the import leaves out.
  airport.key = random_.Percent(30) ? static_cast<char>('0' + number % 10) + Name(number, 2) + " "
                                    : 'K' + Name(static_cast<uint64_t>(number), 3);
  airport.icao_code = IcaoCode();
  airport.latitude = random_.Between(25 * kDegree, 49 * kDegree);
  airport.longitude = -random_.Between(67 * kDegree, 125 * kDegree);
  const int headings = random_.Between(1, 3);
  for (int i = 0; i < headings; ++i) {
    const int heading = random_.Between(1, 18);
    const bool parallel = random_.Percent(30);
    for (const int end : {heading, heading + 18}) {
      const std::string number = Digits(end, 2);
      if (!parallel) {
        airport.runways.push_back(number);
        continue;
      }
      airport.runways.push_back(number + (end == heading ? "L" : "R"));
      if (random_.Percent(20)) airport.runways.push_back(number + "C");
      airport.runways.push_back(number + (end == heading ? "R" : "L"));
    }
  }
  const int terminal = random_.Between(10, 30);
  for (int i = 0; i < terminal; ++i) {
    airport.terminal.push_back({Name(random_.Next() % 11881376, 5), airport.icao_code, "PC"});
  }
  return airport;
}

void Cycle::AirportRecords(const Airport& airport) {
  const std::string head = "SUSAP " + airport.key + airport.icao_code;
  out_.Begin();
  out_.Put(1, head + "A" + airport.key + "   0     110YHN");
  Position(airport.latitude, airport.longitude, 33);
  out_.Put(94, "NAR    " + airport.key + " MUNICIPAL");
  out_.End();
  for (const std::string& runway : airport.runways) {
    out_.Begin();
    out_.Put(1, head + "GRW" + runway);
    out_.Put(22, "0");
    out_.Put(23, Digits(random_.Between(4000, 12000), 5) + "0400");
    Position(Around(random_, airport.latitude, 2000), Around(random_, airport.longitude, 2000), 33);
    out_.End();
  }
  for (const Fix& fix : airport.terminal) {
    for (const char continuation : {'0', '2'}) {
      if (continuation == '2' && !random_.Percent(10)) break;
      out_.Begin();
      out_.Put(1, head + "C" + fix.identifier + " " + fix.icao_code);
      out_.Put(22, std::string(1, continuation));
      if (continuation == '0') {
        out_.Put(27, "W  ");
        Position(Around(random_, airport.latitude, 20000),
                 Around(random_, airport.longitude, 20000), 33);
        out_.Put(75, "W0130     NAR           " + fix.identifier);
      }
      out_.End();
    }
  }
  out_.Begin();
  out_.Put(1, head + "II" + airport.key.substr(1) + "   0110950ITW");
  Position(airport.latitude, airport.longitude, 33);
  out_.End();
}

void Cycle::Leg(const Airport& airport, char subsection, const std::string& procedure,
                char route_type, const std::string& transition, int sequence, const Fix* fix,
                const char* path) {
  out_.Begin();
  out_.Put(1, "SUSAP " + airport.key + airport.icao_code + std::string(1, subsection) + procedure);
  out_.Put(20, std::string(1, route_type) + transition);
  out_.Put(27, Digits(sequence * 10, 3));
  if (fix != nullptr) out_.Put(30, Padded(fix->identifier, 5) + fix->icao_code + fix->section);
  out_.Put(39, "0");
  out_.Put(48, path);
  out_.End();
}

void Cycle::Approaches(const Airport& airport) {
  const int approaches = random_.Between(2, 8);
  for (int i = 0; i < approaches; ++i) {
    const std::string procedure = "R" + airport.runways[i % airport.runways.size()] + "-" +
                                  std::string(1, static_cast<char>('W' + i % 4));
    const int legs = random_.Between(5, 10);
    for (int leg = 1; leg <= legs; ++leg) {
      out_.Begin();
      out_.Put(1, "SUSAP " + airport.key + airport.icao_code + "F" + procedure);
      out_.Put(20, leg == 1 ? "A" : "R");
      out_.Put(27, Digits(leg * 10, 3));
      const Fix& fix = airport.terminal[static_cast<size_t>(leg) % airport.terminal.size()];
      out_.Put(30, Padded(fix.identifier, 5) + fix.icao_code + "PC0");
      out_.Put(48, leg == 1 ? "IF" : "TF");
      out_.End();
    }
  }
}

// The runway transition names of the airport's runways: RWnnB for a
// parallel pair, RWnn, RWnnL, ... else.
std::vector<std::string> RunwayTransitions(const std::vector<std::string>& runways) {
  std::vector<std::string> names;
  for (const std::string& runway : runways) {
    const std::string name =
        "RW" + (runway.size() == 3 && runway[2] != 'C' ? runway.substr(0, 2) + "B" : runway);
    if (runway.size() == 3 && runway[2] == 'C') continue;
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return names;
}

// `count` SIDs (subsection D) or STARs (E): runway transitions, a common
// route joined to them at a shared fix, enroute transitions from its end (a
// SID's) or to its start (a STAR's).
void Cycle::Procedures(const Airport& airport, char subsection, int count) {
  const bool sid = subsection == 'D';
  const std::vector<std::string> runways = RunwayTransitions(airport.runways);
  for (int p = 0; p < count; ++p) {
    const std::string procedure = Name(random_.Next() % 17576, 4) + std::to_string(p % 9 + 1);
    std::vector<const Fix*> common;
    const int common_legs = random_.Between(2, 4);
    for (int i = 0; i < common_legs; ++i) {
      common.push_back(i % 2 == 0 ? &Enroute()
                                  : &airport.terminal[random_.Next() % airport.terminal.size()]);
    }
    int sequence = 0;
    for (const std::string& runway : runways) {
      sequence = 0;
      const Fix* terminal = &airport.terminal[random_.Next() % airport.terminal.size()];
      if (sid && random_.Percent(30))
        Leg(airport, 'D', procedure, '4', runway, ++sequence, nullptr, "VA");
      Leg(airport, subsection, procedure, sid ? '4' : '6', runway, ++sequence,
          sid ? terminal : common.back(), sid ? "DF" : "IF");
      Leg(airport, subsection, procedure, sid ? '4' : '6', runway, ++sequence,
          sid ? common.front() : terminal, "TF");
    }
    for (size_t i = 0; i < common.size(); ++i) {
      Leg(airport, subsection, procedure, '5', "", static_cast<int>(i) + 1, common[i],
          i == 0 ? "IF" : "TF");
    }
    if (!sid) Leg(airport, subsection, procedure, '5', "", 9, common.back(), "HM");
    const int transitions = random_.Between(1, 8);
    for (int t = 0; t < transitions; ++t) {
      std::vector<const Fix*> fixes;
      const int legs = random_.Between(2, 5);
      for (int i = 0; i < legs; ++i) fixes.push_back(&Enroute());
      if (sid) fixes.front() = common.back();
      if (!sid) fixes.back() = common.front();
      const std::string name = fixes[sid ? fixes.size() - 1 : 0]->identifier;
      for (size_t i = 0; i < fixes.size(); ++i) {
        Leg(airport, subsection, procedure, sid ? '6' : '4', name, static_cast<int>(i) + 1,
            fixes[i], i == 0 ? "IF" : "TF");
      }
    }
  }
}

void Cycle::Write() {
  // Every fix is defined before the airports, as the FAA's file orders its
  // sections; the reader takes them in any order.
  EnrouteWaypoints(options_.airports * 17);
  Navaids(options_.airports / 3);
  Airways(options_.airports * 8);
  for (int number = 0; number < options_.airports; ++number) {
    const Airport airport = MakeAirport(number);
    AirportRecords(airport);
    Approaches(airport);
    const bool large = random_.Percent(5);
    if (large || random_.Percent(25)) {
      Procedures(airport, 'D', large ? random_.Between(2, 5) : random_.Between(0, 2));
      Procedures(airport, 'E', large ? random_.Between(2, 5) : random_.Between(0, 2));
    }
  }
}

}  // namespace
}  // namespace sidstar::bench

int main(int argc, char** argv) {
  const sidstar::bench::Options options = sidstar::bench::ParseOptions(argc, argv);
  uint64_t records = 0;
  {
    sidstar::bench::Cycle cycle(options);
    cycle.Write();
    records = cycle.Records();
  }
  std::printf("%llu records\n", static_cast<unsigned long long>(records));
  return 0;
}
