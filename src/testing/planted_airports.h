// Source trees of many airports planted in the working directory, for the
// end-to-end tests that need a command to take a moment: long enough to be
// caught, paused or interrupted at any point.
#ifndef SIDSTAR_TESTING_PLANTED_AIRPORTS_H_
#define SIDSTAR_TESTING_PLANTED_AIRPORTS_H_

namespace sidstar::test_support {

// How PlantAirports names its airports.
enum class AirportKeys {
  kOneRegion,      // KAAA, KAAB, ..., KAAZ, KABA, ...: one region, KA
  kThirtyRegions,  // AAAA, BAAB, CAAC, ...: some thirty regions, each a region file
};

// What PlantAirports writes of each airport.
struct PlantedAirport {
  int procedures;  // in a source, each of twelve points a little apart
  bool with_star;  // a STAR source the same as the SID source
  AirportKeys keys;
};

// Writes sid/KEY.txt, and star/KEY.txt where the shape says, for the first
// `airports` keys, making the folders; throws when the system refuses.
void PlantAirports(int airports, const PlantedAirport& shape);

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_PLANTED_AIRPORTS_H_
