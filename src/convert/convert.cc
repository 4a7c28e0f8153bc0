#include "convert/convert.h"

#include <cstdint>

#include "convert/line_format.h"
#include "convert/line_text.h"
#include "convert/region_writer.h"
#include "convert/source_reader.h"
#include "text/text.h"

namespace sidstar {
namespace {

// Writes the lines of one kind block.
class BlockWriter {
 public:
  BlockWriter(RegionWriter& writer, const ProcedureKind& kind, std::string_view airport_key,
              uint64_t count)
      : writer_(writer), kind_(kind), airport_key_(airport_key), count_(count) {}

  void ProcedureHeader(std::string_view header, SeparatorMarks separators) {
    FinishProcedure();
    if (procedure_ == 0) {
      Write("[", airport_key_, kind_.block_header_suffix);
      Write("Count=", Number{count_, 0});
    }
    Write("[", airport_key_, kind_.section_word, Number{procedure_, 3}, "]");
    MarkedFields fields(header, separators);
    const std::string_view id = fields.Next();
    const std::string_view runway = fields.Next();
    Write("Id=", SourceField{id});
    if (kind_.runway_after_points) {
      held_runway_.assign(runway);
    } else {
      Write("RNW=", SourceField{runway});
    }
    point_ = 0;
    in_procedure_ = true;
    ++procedure_;
  }

  void PointLine(std::string_view point, SeparatorMarks separators) {
    if (!in_procedure_) return;
    MarkedFields fields(point, separators);
    const std::string_view name = fields.Next();
    if (name == kDroppedPointName) return;
    const std::string_view latitude = fields.Next();
    const std::string_view longitude = fields.Next();
    Write("Point", Number{point_, 2}, "=Name=[", SourceField{name}, "] Lat=[", Coordinate{latitude},
          "] Lon=[", Coordinate{longitude}, "]");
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
        block.ProcedureHeader(line, reader.SeparatorsOfLastLine());
        break;
      case LineKind::kPoint:
        block.PointLine(line, reader.SeparatorsOfLastLine());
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
