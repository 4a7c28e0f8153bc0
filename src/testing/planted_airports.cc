/*
 * Builds each airport's key and source text from its index and the shape alone, so the same
 * arguments plant the same names and contents.
 */
#include "testing/planted_airports.h"

#include <string>

#include "testing/real_folder.h"

namespace sidstar::test_support {
namespace {

std::string KeyOf(int i, AirportKeys keys) {
  const auto letter = [](int n) { return static_cast<char>('A' + n % 26); };
  // The last three letters count in base 26, so i = 27 gives KABB and keys stay distinct below
  // 17576.
  if (keys == AirportKeys::kOneRegion) return {'K', letter(i / 676), letter(i / 26), letter(i)};
  // The first two letters run through thirty pairs and the third counts the full rounds: i = 31
  // gives BABF. Keys repeat from i = 780.
  return {static_cast<char>('A' + i % 6), static_cast<char>('A' + i / 6 % 5), letter(i / 30),
          letter(i)};
}

std::string SourceOf(const std::string& key, int procedures) {
  std::string source;
  for (int procedure = 0; procedure < procedures; ++procedure) {
    // The number keeps names apart within a source, as KAAA0 and KAAA1; their points are
    // identical.
    source += "P|" + key + std::to_string(procedure) + "|24|\r\n";
    for (int point = 0; point < 12; ++point) {
      source += "S|PT" + std::to_string(point) + "|" + std::to_string(40000000 + point * 1000) +
                "|-100000000|\r\n";
    }
  }
  return source;
}

}  // namespace

void PlantAirports(int airports, const PlantedAirport& shape) {
  MakeFolders("sid");
  if (shape.with_star) MakeFolders("star");
  for (int i = 0; i < airports; ++i) {
    const std::string key = KeyOf(i, shape.keys);
    const std::string source = SourceOf(key, shape.procedures);
    WriteFile("sid/" + key + ".txt", source);
    if (shape.with_star) WriteFile("star/" + key + ".txt", source);
  }
}

}  // namespace sidstar::test_support
