// Procedure XML (ICAO.procedures.xml) for tests of the import, built a piece
// at a time: each piece is the element's text as the published files spell
// it.
#ifndef SIDSTAR_TESTING_PROCEDURE_DOCUMENTS_H_
#define SIDSTAR_TESTING_PROCEDURE_DOCUMENTS_H_

#include <string>

namespace sidstar {

// A waypoint element of `element` ("Sid_Waypoint", "SidTr_Waypoint", ...).
inline std::string Waypoint(const std::string& element, const std::string& name,
                            const std::string& lat, const std::string& lon,
                            const std::string& type = "Normal") {
  return "<" + element + "><Name>" + name + "</Name><Type>" + type + "</Type><Latitude>" + lat +
         "</Latitude><Longitude>" + lon + "</Longitude><Speed>0</Speed></" + element + ">\n";
}

inline std::string Sid(const std::string& name, const std::string& runways,
                       const std::string& body) {
  return "<Sid Name=\"" + name + "\" Runways=\"" + runways + "\">\n" + body + "</Sid>\n";
}

inline std::string SidTransition(const std::string& name, const std::string& body) {
  return "<Sid_Transition Name=\"" + name + "\">\n" + body + "</Sid_Transition>\n";
}

// The procedure list around `airports`, with a notice before it as the
// published files have; the first airport's start tag is on line 4.
inline std::string Document(const std::string& airports) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a notice -->\n<ProceduresDB>\n" +
         airports + "</ProceduresDB>\n";
}

inline std::string Airport(const std::string& key, const std::string& body) {
  return "<Airport ICAOcode=\"" + key + "\">\n" + body + "</Airport>\n";
}

// The Runways attribute of `count` runways "0,1,...".
inline std::string NumberedRunways(int count) {
  std::string runways;
  for (int i = 0; i < count; ++i) runways.append(i > 0 ? "," : "").append(std::to_string(i));
  return runways;
}

inline std::string Repeated(const std::string& piece, int count) {
  std::string pieces;
  for (int i = 0; i < count; ++i) pieces += piece;
  return pieces;
}

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_PROCEDURE_DOCUMENTS_H_
