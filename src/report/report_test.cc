#include "report/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/exit_status.h"
#include "report/report_folder.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

void AddTree(MemoryPlatform& platform) {
  platform.AddFile("sid\\KAAA.txt",
                   "P|ONE1.09|09|\r\nS|ALPHA|40000000|-100000000|\r\nS|BRAVO|40100000|"
                   "-100100000|\r\nS|FAR|-40000000|-100000000|\r\nP|ONE1.27|27|\r\nS|ALPHA|"
                   "40000000|-100000000|\r\n");
  platform.AddFile("star\\kaaa.txt", "P|TWO2|ALL|\r\nS|CHARL|40200000|-100200000|\r\n");
  platform.AddFile("star\\KBBB.txt", "P|THREE|ALL|\r\nS|DELTA|41000000|-101000000|\r\n");
}

struct Reported {
  int status;
  std::string err;
};

Reported Report(MemoryPlatform& platform, const std::string& dir = "site") {
  std::ostringstream err;
  const int status = WriteReport(platform, dir, err);
  return {status, err.str()};
}

std::vector<std::string> Under(const MemoryPlatform& platform, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& entry : platform.Tree()) {
    if (entry.starts_with(prefix)) found.push_back(entry);
  }
  return found;
}

TEST(ReportTest, WritesAMarkedSiteWithAPagePerAirportIntoANewFolder) {
  MemoryPlatform platform;
  AddTree(platform);
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitSuccess) << reported.err;
  EXPECT_EQ(Under(platform, "site"),
            (std::vector<std::string>{"site\\", "site\\.sidstar-report", "site\\index.html",
                                      "site\\KAAA.html", "site\\KBBB.html"}));
  const std::string page = *platform.FileContent("site\\KAAA.html");
  // ONE1 with its two runways is one group; the far point is a finding
  // linked to its dot.
  EXPECT_NE(page.find("data-name=\"ONE1\""), std::string::npos);
  EXPECT_NE(page.find("<a href=\"#p2\" data-point=\"p2\">sid\\KAAA.txt:4</a>: point lies"),
            std::string::npos);
  // Nothing is fetched: the one address is the SVG name space.
  EXPECT_EQ(page.find("://"), page.find("http://www.w3.org/2000/svg\" viewBox") + 4);
  EXPECT_EQ(page.find("://", page.find("://") + 1), std::string::npos);
  const std::string index = *platform.FileContent("site\\index.html");
  EXPECT_NE(index.find("<a href=\"KAAA.html\">KAAA</a>"), std::string::npos);
  EXPECT_NE(index.find("<td>Total</td><td data-n=\"1\">1</td><td data-n=\"2\">2</td>"),
            std::string::npos);
}

TEST(ReportTest, RefusesAFolderThatIsNotAnEarlierReportAndWritesNothing) {
  for (const bool file_in_place : {false, true}) {
    MemoryPlatform platform;
    AddTree(platform);
    if (file_in_place) {
      platform.AddFile("site", "a file");
    } else {
      platform.AddFile("site\\notes.txt", "mine");
    }
    const std::vector<std::string> before = platform.Tree();
    const Reported reported = Report(platform);
    EXPECT_EQ(reported.status, kExitFailure);
    EXPECT_NE(reported.err.find("nothing written"), std::string::npos) << reported.err;
    EXPECT_EQ(platform.Tree(), before);
  }
}

TEST(ReportTest, WritesOverAnEarlierReportAndIntoAnEmptyFolder) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.AddFolder("empty");
  EXPECT_EQ(Report(platform, "empty").status, kExitSuccess);
  platform.AddFile("site\\.sidstar-report", "");
  platform.AddFile("site\\KAAA.html", "old page");
  EXPECT_EQ(Report(platform).status, kExitSuccess);
  EXPECT_NE(*platform.FileContent("site\\KAAA.html"), "old page");
  EXPECT_EQ(Under(platform, "site").size(), Under(platform, "empty").size());
}

// An earlier report's page of an airport gone from the tree would pass for
// part of this cycle; what the report cannot have written stays.
TEST(ReportTest, RemovesThePagesOfAirportsNoLongerInTheTree) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.AddFile("site\\.sidstar-report", "");
  platform.AddFile("site\\KZZZ.html", "gone airport");
  platform.AddFile("site\\notes.html", "the reviewer's own");
  platform.AddFolder("site\\KYYY.html");
  EXPECT_EQ(Report(platform).status, kExitSuccess);
  EXPECT_EQ(Under(platform, "site"),
            (std::vector<std::string>{"site\\", "site\\.sidstar-report", "site\\index.html",
                                      "site\\KAAA.html", "site\\KBBB.html", "site\\KYYY.html\\",
                                      "site\\notes.html"}));
  // A page that cannot be removed is said, and the report fails.
  platform.AddFile("site\\KZZZ.html", "gone airport");
  platform.FailOperation(Operation::kRemoveFile, 1, 5, true);
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitFailure);
  EXPECT_NE(reported.err.find("site\\KZZZ.html: the page of an airport no longer in the tree "
                              "could not be removed"),
            std::string::npos)
      << reported.err;
}

// A site without a source folder's airports would pass for the whole cycle:
// a folder that cannot be listed stops the report before any page.
TEST(ReportTest, ASourceFolderThatCannotBeListedStopsItBeforeAnyPage) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.FailOperation(Operation::kOpenListing, 3, 5);  // after the site's folder and sid
  try {
    Report(platform);
    ADD_FAILURE() << "the report went on";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "star: folder cannot be listed (File access denied)");
  }
  EXPECT_EQ(Under(platform, "site"), (std::vector<std::string>{"site\\", "site\\.sidstar-report"}));
}

// A file that cannot be read is said on the page, the run's notice and its
// status; the other airports' pages are whole.
TEST(ReportTest, AFileThatCannotBeReadIsSaidOnItsPage) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.FailOperation(Operation::kOpenForReading, 2, 5);  // star\kaaa.txt
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitFailure);
  EXPECT_EQ(reported.err, "star\\kaaa.txt: cannot be read (File access denied)\n");
  const std::string page = *platform.FileContent("site\\KAAA.html");
  EXPECT_NE(page.find("A file could not be read."), std::string::npos);
  EXPECT_NE(page.find("star\\kaaa.txt:1: cannot be read (File access denied)"), std::string::npos);
  EXPECT_NE(page.find("data-name=\"ONE1\""), std::string::npos);  // the SID file's procedures
  EXPECT_EQ(platform.FileContent("site\\KBBB.html")->find("could not be read"), std::string::npos);
}

// Each airport is read once, checked, drawn and written before the next is
// read, so the report holds one airport at a time.
TEST(ReportTest, GoesAirportByAirport) {
  MemoryPlatform platform;
  AddTree(platform);
  ASSERT_EQ(Report(platform).status, kExitSuccess);
  std::vector<std::string> order;
  for (const Call& call : platform.Calls()) {
    const bool source = call.operation == Operation::kOpenForReading;
    const bool page = call.operation == Operation::kRenameFile;
    if ((source || page) && (order.empty() || order.back() != call.path))
      order.push_back(call.path);
  }
  // Each airport's files are read once, for the check and the map alike.
  EXPECT_EQ(order, (std::vector<std::string>{"sid\\KAAA.txt", "star\\kaaa.txt",
                                             "site\\.KAAA.html.part", "star\\KBBB.txt",
                                             "site\\.KBBB.html.part", "site\\.index.html.part"}));
}

TEST(ReportTest, APageThatCannotBeRenamedInLeavesNoPartOfItBehind) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.FailOperation(Operation::kRenameFile, 2, 5);
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitFailure);
  EXPECT_NE(reported.err.find("the report could not be written"), std::string::npos);
  EXPECT_EQ(Under(platform, "site"),
            (std::vector<std::string>{"site\\", "site\\.sidstar-report", "site\\KAAA.html"}));
  EXPECT_EQ(platform.OpenHandles(), 0);
}

}  // namespace
}  // namespace sidstar

namespace sidstar {
namespace {

TEST(ReportTest, WithAnOlderTreeCountsListsAndDrawsTheChanges) {
  MemoryPlatform platform;
  AddTree(platform);
  MemoryPlatform old;
  old.AddFile("sid\\KAAA.txt",
              "P|ONE1.09|09|\r\nS|ALPHA|40000000|-100000000|\r\nS|BRAVO|40100000|-100100000|\r\n"
              "S|FAR|-40000000|-100000000|\r\n");
  old.AddFile("star\\KAAA.txt", "P|TWO1|ALL|\r\nS|CHARL|40200000|-100200000|\r\n");
  old.AddFile("star\\KBBB.txt", "P|THREE|ALL|\r\nS|DELTA|41000000|-101000000|\r\n");
  old.AddFile("star\\KCCC.txt", "P|GONE1|ALL|\r\nS|ECHO|-45000000|170000000|\r\n");
  std::ostringstream err;
  ASSERT_EQ(WriteReport(platform, "site", err, &old), kExitSuccess) << err.str();
  const std::string page = *platform.FileContent("site\\KAAA.html");
  // Listed by procedure, each with its lines folded under it.
  EXPECT_NE(page.find("<details><summary><b>changed</b> SID &quot;ONE1&quot;:"), std::string::npos);
  EXPECT_NE(page.find("<li><b>added</b> &quot;ONE1.27&quot; runway &quot;27&quot;"),
            std::string::npos);
  EXPECT_NE(page.find("<details><summary><b>renumbered</b> STAR &quot;TWO1&quot; -&gt; "
                      "&quot;TWO2&quot;: kept 1"),
            std::string::npos);
  EXPECT_NE(page.find("<b>renumbered</b> STAR TWO1 \u2192 TWO2"), std::string::npos);
  EXPECT_NE(page.find("class=\"sid added\""), std::string::npos);
  EXPECT_NE(page.find("<polyline class=\"old\""), std::string::npos);
  EXPECT_NE(platform.FileContent("site\\KBBB.html")->find("No change."), std::string::npos);
  // An airport only OLD has gets its page, drawn where OLD had it.
  const std::string gone = *platform.FileContent("site\\KCCC.html");
  EXPECT_NE(gone.find("Gone since OLD"), std::string::npos);
  EXPECT_NE(gone.find("<b>removed</b> STAR GONE1, runway ALL"), std::string::npos);
  EXPECT_NE(gone.find("<polyline class=\"old\" points=\"400.0,400.0 \">"), std::string::npos);
  const std::string index = *platform.FileContent("site\\index.html");
  EXPECT_NE(index.find("Changes</button>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"KCCC.html\">KCCC</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"KAAA.html\">KAAA</a></td><td data-n=\"1\">1</td><td "
                       "data-n=\"1\">1</td><td data-n=\"3\">3</td><td data-n=\"4\">4</td><td "
                       "data-n=\"2\">2</td><td data-n=\"2\">2</td>"),
            std::string::npos)
      << index;
}

}  // namespace
}  // namespace sidstar
