#include "convert/convert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert/line_format.h"
#include "convert/line_text.h"
#include "convert/marked_fields.h"
#include "convert/region_writer.h"
#include "convert/source_reader.h"
#include "platform/errors.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr std::string_view kChangedWhileRead = " changed while it was read";

// Writes the pieces at `out`, string literals as their bytes, and returns
// the end of what it wrote; `out` has room for whatever the pieces reach.
template <typename... Pieces>
[[gnu::always_inline]] inline char* PutLine(char* out, const Pieces&... pieces) {
  return PutAll(out, AsPiece(pieces)...);
}

// Writes the lines of one kind block.
class BlockWriter {
 public:
  BlockWriter(RegionWriter& writer, const ProcedureKind& kind, std::string_view airport_key,
              uint64_t count)
      : writer_(writer), kind_(kind), airport_key_(airport_key), count_(count) {
    std::string prefix = "[";
    prefix.append(airport_key).append(kind.section_word);
    section_prefix_size_ = prefix.size();
    prefix.copy(section_prefix_, std::min(prefix.size(), kFieldSlack));
  }

  void ProcedureHeader(std::string_view header, SeparatorMarks separators) {
    FinishProcedure();
    if (procedure_ == 0) WriteBlockHeader();
    if (!WriteShortHeaderLines(header, separators)) WriteHeaderLines(header, separators);
    point_ = 0;
    in_procedure_ = true;
    ++procedure_;
  }

  void PointLine(std::string_view point, SeparatorMarks separators) {
    if (!in_procedure_) return;
    if (!WriteShortPointLine(point, separators)) WritePointLine(point, separators);
  }

  // The short ways. Nearly every line is short, has all its separators and
  // fields of at most kFieldSlack bytes, and gets a number of the usual
  // width: such lines are written here in fixed moves, their fields found in
  // one word of marks. They must give byte for byte what the general ways
  // further down give; the plain model in the tests states those bytes, and
  // the property tests hold both ways to it around every limit below. Each
  // returns false, having written nothing, for a line it does not take.

  bool WriteShortPointLine(std::string_view point, SeparatorMarks separators) {
    constexpr size_t kRoom = 128;  // the most that the moves below reach
    const size_t size = point.size();
    size_t ends[3];
    if (size == 0 || size > kShortLine || point_ >= 100) return false;
    if (!ShortLineFieldEnds(point, separators, ends)) return false;
    const char* const text = point.data();
    const ShortField name{text + kLineLead, ends[0] - kLineLead};
    const ShortField latitude{text + ends[0] + 1, ends[1] - ends[0] - 1};
    const ShortField longitude{text + ends[1] + 1, ends[2] - ends[1] - 1};
    if (!name.Fits() || !latitude.Fits() || !longitude.Fits()) return false;
    if (std::string_view(name.text, name.size) == kDroppedPointName) return true;
    char* const out = writer_.LineRoom(kRoom);
    if (out == nullptr) return false;
    char* const end =
        PutLine(out, "Point", TwoDigits{point_}, "=Name=[", name, "] Lat=[",
                ShortCoordinate{latitude}, "] Lon=[", ShortCoordinate{longitude}, "]");
    writer_.EndLine(static_cast<size_t>(end - out));
    ++point_;
    return true;
  }

  // The section line, the Id line and, for SID, the runway line of a header.
  bool WriteShortHeaderLines(std::string_view header, SeparatorMarks separators) {
    constexpr size_t kRoom = 128;  // the most that the moves below reach
    const size_t size = header.size();
    size_t ends[2];
    if (size == 0 || size > kShortLine || procedure_ >= 1000) return false;
    const ShortField section_prefix{section_prefix_, section_prefix_size_};
    if (!section_prefix.Fits()) return false;
    if (!ShortLineFieldEnds(header, separators, ends)) return false;
    const char* const text = header.data();
    const ShortField id{text + kLineLead, ends[0] - kLineLead};
    const ShortField runway{text + ends[0] + 1, ends[1] - ends[0] - 1};
    if (!id.Fits() || !runway.Fits()) return false;
    char* const out = writer_.LineRoom(kRoom);
    if (out == nullptr) return false;
    char* end = PutLine(out, section_prefix, ThreeDigits{procedure_}, "]\r\nId=", id);
    if (kind_.runway_after_points) {
      HoldRunway(std::string_view(runway.text, runway.size));
    } else {
      end = PutLine(end, "\r\nRNW=", runway);
    }
    writer_.EndLine(static_cast<size_t>(end - out));
    return true;
  }

  // The procedure header lines met so far.
  uint64_t Procedures() const { return procedure_; }

  // The held runway of a STAR procedure goes after its last point.
  void FinishProcedure() {
    if (in_procedure_ && kind_.runway_after_points) WriteHeldRunway();
    in_procedure_ = false;
  }

 private:
  // The general ways, for what the short ways leave, are kept out of line:
  // the short ways that nearly every line takes then lie together in a few
  // cache lines, which the kernel's work between two blocks evicts less.
  [[gnu::noinline, gnu::cold]] void WriteBlockHeader() {
    Write("[", airport_key_, kind_.block_header_suffix);
    Write("Count=", Number{count_, 0});
  }

  [[gnu::noinline, gnu::cold]] void WriteHeaderLines(std::string_view header,
                                                     SeparatorMarks separators) {
    Write("[", airport_key_, kind_.section_word, Number{procedure_, 3}, "]");
    const HeaderFields fields = CutHeaderFields(MarkedFields(header, separators));
    Write("Id=", SourceField{fields.id});
    if (kind_.runway_after_points) {
      HoldRunway(fields.runway);
    } else {
      Write("RNW=", SourceField{fields.runway});
    }
  }

  [[gnu::noinline, gnu::cold]] void WritePointLine(std::string_view point,
                                                   SeparatorMarks separators) {
    const PointFields fields = CutPointFields(MarkedFields(point, separators));
    if (fields.name == kDroppedPointName) return;
    Write("Point", Number{point_, 2}, "=Name=[", SourceField{fields.name}, "] Lat=[",
          Coordinate{fields.latitude}, "] Lon=[", Coordinate{fields.longitude}, "]");
    ++point_;
  }

  // A runway is cut from the field window, so it fits the held copy.
  void HoldRunway(std::string_view runway) {
    held_runway_size_ = runway.size();
    std::memcpy(held_runway_, runway.data(), runway.size());
  }

  void WriteHeldRunway() {
    constexpr size_t kRoom = 64;  // the most that the moves below reach
    char* const out = held_runway_size_ <= kFieldSlack ? writer_.LineRoom(kRoom) : nullptr;
    if (out == nullptr) {
      Write("RNW=", std::string_view(held_runway_, held_runway_size_));
      return;
    }
    char* const end = PutLine(out, "RNW=", ShortField{held_runway_, held_runway_size_});
    writer_.EndLine(static_cast<size_t>(end - out));
  }

  template <typename... Pieces>
  void Write(const Pieces&... pieces) {
    WritePieces(AsPiece(pieces)...);
  }

  // A line is joined straight into the writer's buffer when it has room, so
  // its bytes are copied once.
  template <typename... Pieces>
  void WritePieces(const Pieces&... pieces) {
    if (char* room = writer_.LineRoom(MostBytesOfAll(pieces...))) {
      writer_.EndLine(static_cast<size_t>(PutAll(room, pieces...) - room));
      return;
    }
    writer_.WriteLine(line_.Join(pieces...));
  }

  RegionWriter& writer_;
  const ProcedureKind& kind_;
  std::string_view airport_key_;
  uint64_t count_;
  uint64_t procedure_ = 0;
  uint64_t point_ = 0;
  bool in_procedure_ = false;
  char held_runway_[kFieldWindow + kFieldSlack] = {};
  size_t held_runway_size_ = 0;
  // "[", the airport key and the section word: the start of every section
  // line, kept for the moves of WriteShortHeaderLines when it fits them.
  char section_prefix_[kFieldSlack] = {};
  size_t section_prefix_size_ = 0;
  LineText line_;
};

// Returns the number of procedure header lines it met.
uint64_t WriteKindBlock(SourceReader& reader, RegionWriter& writer, const ProcedureKind& kind,
                        std::string_view airport_key, uint64_t count) {
  BlockWriter block(writer, kind, airport_key, count);
  const auto convert = [&block](std::string_view line, SeparatorMarks separators) {
    switch (KindOfLine(line)) {
      case LineKind::kHeader:
        block.ProcedureHeader(line, separators);
        break;
      case LineKind::kPoint:
        block.PointLine(line, separators);
        break;
      case LineKind::kOther:
        break;
    }
  };
  // Lines inside a block are walked there; only a line that reaches the end
  // of its block is read on its own. Full output blocks are handed over once
  // per source block rather than tested for after every line.
  while (!reader.AtEnd()) {
    reader.ReadLinesWithinBlock(convert);
    if (!reader.AtEnd()) {
      const std::string_view line = reader.ReadLine();
      convert(line, reader.SeparatorsOfLastLine());
    }
    writer.HandOverFullBlocks();
  }
  block.FinishProcedure();
  return block.Procedures();
}

}  // namespace

void ConvertSourceFile(Platform& platform, const ProcedureKind& kind,
                       const std::string& source_path, std::string_view airport_key,
                       const std::string& region_path) {
  SourceReader reader(platform, source_path);
  reader.Open();
  const uint64_t count = CountHeaderLines(reader);
  reader.Rewind();
  RegionWriter writer(platform);
  writer.OpenAppendOrCreate(region_path);
  try {
    // Read through the same handle, a file replaced by a rename keeps its
    // count; one changed in place may not, and its block would say so wrongly.
    if (WriteKindBlock(reader, writer, kind, airport_key, count) != count) {
      throw Exception(source_path + std::string(kChangedWhileRead));
    }
    reader.Close();
    writer.Close();
  } catch (...) {
    writer.Abandon();
    throw;
  }
}

}  // namespace sidstar
