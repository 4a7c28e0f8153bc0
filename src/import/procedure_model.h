// What an import makes of one airport, whatever format it read it from: the
// lines of its sid and star source files, header by header, before they are
// written out as text. A reader fills it; one writer turns it into lines.
#ifndef SIDSTAR_IMPORT_PROCEDURE_MODEL_H_
#define SIDSTAR_IMPORT_PROCEDURE_MODEL_H_

#include <cstdint>
#include <string>
#include <vector>

namespace sidstar {

// One point line, "S|name|latitude|longitude|": the fields as the line
// holds them ("CEW", "30826175", "-086679144").
struct ModelPoint {
  std::string name;
  std::string latitude;
  std::string longitude;
};

// One header line, "P|id|runway|", and the point lines that follow it.
struct ModelLine {
  std::string id;  // "NAME" or "NAME.TRANSITION"
  std::string runway;
  std::vector<ModelPoint> points;
};

struct AirportModel {
  std::string key;    // four ASCII letters or digits, as written
  uint64_t line = 0;  // where the airport begins in what was read, to name it by
  std::vector<ModelLine> sid;
  std::vector<ModelLine> star;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_PROCEDURE_MODEL_H_
