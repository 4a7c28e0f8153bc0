// The names of the sources as the index, a page, a map and the GeoJSON show
// them: each read as the system reads names (UTF-8 where it is, else
// Windows-1252, here), each on its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "map/geojson.h"
#include "map/svg_map.h"
#include "platform/exit_status.h"
#include "report/report.h"
#include "testing/code_page_platform.h"
#include "testing/memory_platform.h"
#include "text/utf8.h"

namespace sidstar {
namespace {

// An airport whose key (its file name's first four bytes), procedure Id and
// fix name hold the bytes of one kind of name, and how each shows.
struct NameCase {
  std::string key;
  std::string id;
  std::string fix;
  const char* shown_key;
  const char* shown_id;
  const char* shown_fix;
};

const NameCase kCases[] = {
    {"KASC", "ASC1", "ASCII", "KASC", "ASC1", "ASCII"},
    // UTF-8 as written: KÉ5E.txt has the key K, two bytes of É, 5.
    {"K\xC3\x89"
     "5",
     "\xC3\x89TA1", "F\xC3\x89X", "K\u00C95", "\u00C9TA1", "F\u00C9X"},
    // Windows-1252 bytes.
    {"K\xC9"
     "6E",
     "\xC9TB1", "F\xC9Y", "K\u00C96E", "\u00C9TB1", "F\u00C9Y"},
    // UTF-8 and then bytes that are not: the whole name is Windows-1252.
    {"K\xC3\x89\xC9", "\xC3\x89\x80", "G\xC3\x89\xC9", "K\u00C3\u2030\u00C9", "\u00C3\u2030\u20AC",
     "G\u00C3\u2030\u00C9"},
};

void AddAirport(MemoryPlatform& platform, const NameCase& c) {
  platform.AddFile("sid\\" + c.key + "E.txt", "P|" + c.id + "|09|\r\nS|" + c.fix +
                                                  "|40000000|-100000000|\r\nS|ALPHA|40100000|"
                                                  "-100100000|\r\n");
}

std::string Map(Platform& platform, const std::string& key) {
  std::ostringstream out, err;
  EXPECT_EQ(WriteSvgMap(platform, key, out, err), kExitSuccess) << err.str();
  return out.str();
}

std::string GeoJson(Platform& platform) {
  std::ostringstream out, err;
  EXPECT_EQ(WriteGeoJson(platform, std::nullopt, out, err), kExitSuccess) << err.str();
  return out.str();
}

bool Holds(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(ShownNamesTest, EachNameReadsAsItIsWritten) {
  MemoryPlatform platform;
  for (const NameCase& c : kCases) AddAirport(platform, c);
  std::ostringstream err;
  ASSERT_EQ(WriteReport(platform, "site", err), kExitSuccess) << err.str();
  const std::string index = *platform.FileContent("site\\index.html");
  const std::string geojson = GeoJson(platform);
  EXPECT_TRUE(IsUtf8(index));
  EXPECT_TRUE(IsUtf8(geojson));
  for (const NameCase& c : kCases) {
    const std::string key = c.shown_key;
    EXPECT_TRUE(Holds(index, "\">" + key + "</a>")) << key;
    const std::string page = *platform.FileContent("site\\" + c.key + ".html");
    EXPECT_TRUE(IsUtf8(page)) << key;
    EXPECT_TRUE(Holds(page, "<title>" + key + ": SID and STAR")) << key;
    EXPECT_TRUE(Holds(page, "<h1>" + key + "</h1>")) << key;
    EXPECT_TRUE(Holds(page, "data-name=\"" + std::string(c.shown_id) + "\"")) << key;
    EXPECT_TRUE(Holds(page, "data-name=\"" + std::string(c.shown_fix) + "\"")) << key;
    const std::string map = Map(platform, c.key);
    EXPECT_TRUE(IsUtf8(map)) << key;
    EXPECT_TRUE(Holds(map, "<title>" + key + ": SID and STAR")) << key;
    EXPECT_TRUE(Holds(map, "SID " + std::string(c.shown_id) + ", runway 09")) << key;
    // Appended, not concatenated: GCC 12 wrongly warns of `">" + std::string`.
    EXPECT_TRUE(Holds(map, std::string(">").append(c.shown_fix).append("</text>"))) << key;
    EXPECT_TRUE(Holds(geojson, "\"airport\":\"" + key + "\"")) << key;
    EXPECT_TRUE(Holds(geojson, "\"id\":\"" + std::string(c.shown_id) + "\"")) << key;
    EXPECT_TRUE(Holds(geojson, "{\"name\":\"" + std::string(c.shown_fix) + "\"")) << key;
  }
}

// A system with a code page of its own (Windows 1251, Cyrillic, where 0xC6
// is Zhe): every output shows the names as that system reads them, and
// nothing else.
TEST(ShownNamesTest, NamesReadAsThePlatformReadsThem) {
  auto memory = std::make_unique<MemoryPlatform>();
  const NameCase c{
      "K\xC6"
      "7E",
      "\xC6UK1",
      "\xC6"
      "FIX",
      "K\u04167E",
      "\u0416UK1",
      "\u0416FIX"};
  AddAirport(*memory, c);
  MemoryPlatform& files = *memory;
  CodePagePlatform platform(std::move(memory), '\xC6', "\u0416");
  std::ostringstream err;
  ASSERT_EQ(WriteReport(platform, "site", err), kExitSuccess) << err.str();
  const std::string page = *files.FileContent("site\\" + c.key + ".html");
  const std::string key = c.shown_key;
  EXPECT_TRUE(Holds(*files.FileContent("site\\index.html"), "\">" + key + "</a>"));
  EXPECT_TRUE(Holds(page, "<h1>" + key + "</h1>"));
  EXPECT_TRUE(Holds(page, "data-name=\"" + std::string(c.shown_fix) + "\""));
  const std::string map = Map(platform, c.key);
  EXPECT_TRUE(Holds(map, "<title>" + key + ": SID and STAR"));
  EXPECT_TRUE(Holds(map, std::string(">").append(c.shown_fix).append("</text>")));
  const std::string geojson = GeoJson(platform);
  EXPECT_TRUE(Holds(geojson, "\"airport\":\"" + key + "\""));
  EXPECT_TRUE(Holds(geojson, "\"id\":\"" + std::string(c.shown_id) + "\""));
  EXPECT_TRUE(Holds(geojson, "{\"name\":\"" + std::string(c.shown_fix) + "\""));
  // The sources' bytes stay where bytes are meant: in the page's file name.
  EXPECT_EQ(files.FileContent("site\\K\u04167E.html"), std::nullopt);
}

}  // namespace
}  // namespace sidstar
