#include "convert/convert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "convert/line_format.h"
#include "convert/region_writer.h"
#include "convert/source_reader.h"
#include "text/text.h"

namespace sidstar {
namespace {

// Pieces of an output line besides plain text.
struct Number {  // PadLeft(DecimalText(value), width, "0")
  uint64_t value;
  uint32_t width;
};
struct Coordinate {  // FormatCoordinate(text)
  std::string_view text;
};

size_t MostBytes(std::string_view text) { return text.size(); }
size_t MostBytes(Number number) { return std::max<size_t>(number.width, kMaxDecimalDigits); }
size_t MostBytes(Coordinate coordinate) { return coordinate.text.size() + 1; }

char* Put(char* out, std::string_view text) {
  // std::copy, unlike memcpy, takes the null data of an empty view.
  return std::copy(text.begin(), text.end(), out);
}
char* Put(char* out, Number number) {
  return out + WritePaddedDecimal(out, number.value, number.width);
}
char* Put(char* out, Coordinate coordinate) {
  const CoordinatePieces pieces = SplitCoordinate(coordinate.text);
  out = Put(out, pieces.before_point);
  *out++ = '.';
  // The usual six fraction digits are copied without a call.
  if (pieces.after_point.size() != 6) return Put(out, pieces.after_point);
  std::memcpy(out, pieces.after_point.data(), 6);
  return out + 6;
}

// Text of any kind is taken as a view; numbers and coordinates as they are.
template <typename Piece>
auto AsPiece(const Piece& piece) {
  if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
    return std::string_view(piece);
  } else {
    return piece;
  }
}

// Joins the pieces of one output line in a buffer that is allocated once per
// kind block and grows only for a line longer than any before it: the walk
// allocates nothing per line. Room for the whole line is made first, from
// the pieces themselves, so each piece is one copy without a check.
class LineText {
 public:
  template <typename... Pieces>
  std::string_view Join(const Pieces&... pieces) {
    const size_t most = (MostBytes(pieces) + ...);
    if (most > text_.size()) text_.resize(std::max(most, 2 * text_.size()));
    char* out = text_.data();
    ((out = Put(out, pieces)), ...);
    return std::string_view(text_.data(), static_cast<size_t>(out - text_.data()));
  }

 private:
  std::string text_ = std::string(256, '\0');
};

// Writes the lines of one kind block.
class BlockWriter {
 public:
  BlockWriter(RegionWriter& writer, const ProcedureKind& kind, std::string_view airport_key,
              uint64_t count)
      : writer_(writer), kind_(kind), airport_key_(airport_key), count_(count) {}

  void ProcedureHeader(std::string_view header) {
    FinishProcedure();
    if (procedure_ == 0) {
      Write("[", airport_key_, kind_.block_header_suffix);
      Write("Count=", Number{count_, 0});
    }
    Write("[", airport_key_, kind_.section_word, Number{procedure_, 3}, "]");
    std::string_view remainder = FieldWindow(header);
    const std::string_view id = CutField(remainder).text;
    const std::string_view runway = CutField(remainder).text;
    Write("Id=", id);
    if (kind_.runway_after_points) {
      held_runway_.assign(runway);
    } else {
      Write("RNW=", runway);
    }
    point_ = 0;
    in_procedure_ = true;
    ++procedure_;
  }

  void PointLine(std::string_view point) {
    if (!in_procedure_) return;
    std::string_view remainder = FieldWindow(point);
    const std::string_view name = CutField(remainder).text;
    if (name == kDroppedPointName) return;
    const std::string_view latitude = CutField(remainder).text;
    const std::string_view longitude = CutField(remainder).text;
    Write("Point", Number{point_, 2}, "=Name=[", name, "] Lat=[", Coordinate{latitude}, "] Lon=[",
          Coordinate{longitude}, "]");
    ++point_;
  }

  // The held runway of a STAR procedure goes after its last point.
  void FinishProcedure() {
    if (in_procedure_ && kind_.runway_after_points) Write("RNW=", held_runway_);
    in_procedure_ = false;
  }

 private:
  template <typename... Pieces>
  void Write(const Pieces&... pieces) {
    writer_.WriteLine(line_.Join(AsPiece(pieces)...));
  }

  RegionWriter& writer_;
  const ProcedureKind& kind_;
  std::string_view airport_key_;
  uint64_t count_;
  uint64_t procedure_ = 0;
  uint64_t point_ = 0;
  bool in_procedure_ = false;
  std::string held_runway_;
  LineText line_;
};

void WriteKindBlock(SourceReader& reader, RegionWriter& writer, const ProcedureKind& kind,
                    std::string_view airport_key, uint64_t count) {
  BlockWriter block(writer, kind, airport_key, count);
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine();
    switch (KindOfLine(line)) {
      case LineKind::kHeader:
        block.ProcedureHeader(line);
        break;
      case LineKind::kPoint:
        block.PointLine(line);
        break;
      case LineKind::kOther:
        break;
    }
  }
  block.FinishProcedure();
}

}  // namespace

void ConvertSourceFile(Platform& platform, const ProcedureKind& kind,
                       const std::string& source_path, std::string_view airport_key,
                       const std::string& region_path) {
  SourceReader reader(platform, source_path);
  reader.Open();
  const uint64_t count = CountHeaderLines(reader);
  reader.Open();
  RegionWriter writer(platform);
  writer.OpenAppendOrCreate(region_path);
  try {
    WriteKindBlock(reader, writer, kind, airport_key, count);
    reader.Close();
    writer.Close();
  } catch (...) {
    writer.Abandon();
    throw;
  }
}

}  // namespace sidstar
