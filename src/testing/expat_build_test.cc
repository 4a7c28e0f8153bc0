// The expat every build links, whether the system's (native builds) or one
// compiled from Debian's source (cross builds): it parses, and it is
// configured alike everywhere, so XML reads the same on every platform.
#include <expat.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sidstar {
namespace {

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserFree>;

// Parses the whole of xml at once; elements gets each start tag as
// "name attr=value ...".
XML_Status ParseAll(XML_Parser parser, const std::string& xml, std::vector<std::string>& elements) {
  XML_SetUserData(parser, &elements);
  XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char** attrs) {
    std::string element = name;
    for (; attrs[0] != nullptr; attrs += 2) element += std::string(" ") + attrs[0] + "=" + attrs[1];
    static_cast<std::vector<std::string>*>(data)->push_back(element);
  });
  return XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
}

TEST(ExpatBuildTest, ParsesElementsAttributesAndCharacterReferences) {
  Parser parser(XML_ParserCreate("UTF-8"));
  ASSERT_TRUE(parser);
  std::vector<std::string> elements;
  ASSERT_EQ(ParseAll(parser.get(), "<a x='1'><b y='&amp;&#233;'/><c/></a>", elements),
            XML_STATUS_OK)
      << XML_ErrorString(XML_GetErrorCode(parser.get()));
  EXPECT_EQ(elements, (std::vector<std::string>{"a x=1", "b y=&\xc3\xa9", "c"}));
}

TEST(ExpatBuildTest, ConfiguredAsDebianBuildsIt) {
  const XML_Expat_Version version = XML_ExpatVersionInfo();
  EXPECT_EQ(version.major, 2);
  EXPECT_GE(version.minor, 4) << "no protection against entity amplification before 2.4";
  std::map<XML_FeatureEnum, long> features;
  for (const XML_Feature* f = XML_GetFeatureList(); f->feature != XML_FEATURE_END; ++f) {
    features[f->feature] = f->value;
  }
  EXPECT_EQ(features.count(XML_FEATURE_DTD), 1u);
  EXPECT_EQ(features.count(XML_FEATURE_NS), 1u);
  EXPECT_EQ(features[XML_FEATURE_SIZEOF_XML_CHAR], 1);
  EXPECT_EQ(features[XML_FEATURE_CONTEXT_BYTES], 1024);
  EXPECT_EQ(
      features.count(XML_FEATURE_BILLION_LAUGHS_ATTACK_PROTECTION_MAXIMUM_AMPLIFICATION_DEFAULT),
      1u);
  // Declared only where XML_DTD is defined, which sidstar::expat does.
  Parser parser(XML_ParserCreate("UTF-8"));
  ASSERT_TRUE(parser);
  EXPECT_TRUE(XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), 1 << 20));
}

TEST(ExpatBuildTest, RefusesEntityExpansionBomb) {
  // Ten levels of ten references: 10^10 "lol"s if expanded.
  std::string xml = "<!DOCTYPE b [<!ENTITY e0 'lol'>";
  for (int level = 1; level <= 10; ++level) {
    xml += "<!ENTITY e" + std::to_string(level) + " '";
    for (int i = 0; i < 10; ++i) xml += "&e" + std::to_string(level - 1) + ";";
    xml += "'>";
  }
  xml += "]><b>&e10;</b>";
  Parser parser(XML_ParserCreate("UTF-8"));
  ASSERT_TRUE(parser);
  std::vector<std::string> elements;
  EXPECT_EQ(ParseAll(parser.get(), xml, elements), XML_STATUS_ERROR);
  EXPECT_EQ(XML_GetErrorCode(parser.get()), XML_ERROR_AMPLIFICATION_LIMIT_BREACH);
}

}  // namespace
}  // namespace sidstar
