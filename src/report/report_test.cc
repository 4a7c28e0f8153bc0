#include "report/report.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/errors.h"
#include "platform/exit_status.h"
#include "report/report_folder.h"
#include "testing/memory_platform.h"
#include "text/base64.h"
#include "text/sha256.h"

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
  EXPECT_EQ(
      Under(platform, "site"),
      (std::vector<std::string>{"site\\", "site\\.sidstar-report", "site\\.sidstar-report.lock",
                                "site\\index.html", "site\\KAAA.html", "site\\KBBB.html"}));
  // The marker lists what the report wrote, and only that is ever removed.
  EXPECT_EQ(*platform.FileContent("site\\.sidstar-report"),
            "A review site written by sidstar --report.\n"
            "Files it wrote, one a line (%XX: a byte of the name):\n"
            "index.html\nKAAA.html\nKBBB.html\n");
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

TEST(ReportTest, LinksToEveryPageWhateverBytesItsNameHolds) {
  const struct {
    const char* key;   // a key is a name's first four bytes
    const char* href;  // as the index writes it
  } cases[] = {
      {"K#1A", "K%231A.html"}, {"K?2B", "K%3F2B.html"},       {"K%3C", "K%253C.html"},
      {"K&4D", "K%264D.html"}, {"K\u00C95", "K%C3%895.html"}, {"KORD", "KORD.html"},
  };
  MemoryPlatform platform;
  for (const auto& c : cases) {
    platform.AddFile(std::string("sid\\") + c.key + ".txt",
                     "P|ONE1|ALL|\r\nS|ALPHA|40000000|-100000000|\r\n");
  }
  const Reported reported = Report(platform);
  ASSERT_EQ(reported.status, kExitSuccess) << reported.err;
  const std::string index = *platform.FileContent("site\\index.html");
  for (const auto& c : cases) {
    EXPECT_NE(platform.FileContent(std::string("site\\") + c.key + ".html"), std::nullopt) << c.key;
    EXPECT_NE(index.find(std::string("<a href=\"") + c.href + "\">"), std::string::npos) << c.key;
  }
  EXPECT_NE(platform.FileContent("site\\KORD.html")->find("<a href=\"index.html\">"),
            std::string::npos);
}

// The policy of `page`'s Content-Security-Policy for scripts.
std::string ScriptPolicy(const std::string& page) {
  const size_t start = page.find("script-src ");
  return start == std::string::npos ? "" : page.substr(start, page.find(';', start) - start);
}

TEST(ReportTest, EveryPageRunsItsOwnScriptByItsDigestAndNoOther) {
  MemoryPlatform platform;
  AddTree(platform);
  ASSERT_EQ(Report(platform).status, kExitSuccess);
  for (const char* name : {"site\\index.html", "site\\KAAA.html"}) {
    const std::string page = *platform.FileContent(name);
    const size_t start = page.find("<script>") + 8;
    ASSERT_EQ(page.find("<script", start), std::string::npos) << name << ": one script";
    const std::string script = page.substr(start, page.find("</script>") - start);
    const Sha256Digest digest = Sha256(script);
    const std::string allowed =
        "'sha256-" + Base64(std::string(digest.begin(), digest.end())) + "'";
    const std::string policy = ScriptPolicy(page);
    EXPECT_NE(policy.find(allowed), std::string::npos) << name << ": " << policy;
    EXPECT_EQ(policy.find("unsafe"), std::string::npos) << name << ": " << policy;
    // The script binds its handlers itself: no attribute names one.
    EXPECT_FALSE(std::regex_search(page, std::regex(" on[a-z]+=", std::regex::icase))) << name;
  }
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
  platform.AddFile("site\\.sidstar-report", *platform.FileContent("empty\\.sidstar-report"));
  platform.AddFile("site\\KAAA.html", "old page");
  EXPECT_EQ(Report(platform).status, kExitSuccess);
  EXPECT_NE(*platform.FileContent("site\\KAAA.html"), "old page");
  EXPECT_EQ(Under(platform, "site").size(), Under(platform, "empty").size());
}

// A name the earlier marker does not list is a file of the user's, whatever
// its shape or letter case: it stays, the page that would have had its name
// gets the next free one, every link leads there, and the notice says once
// which names were taken.
TEST(ReportTest, APageWhoseNameAFileOfTheUsersHoldsGoesToTheNextFreeName) {
  const struct Case {
    std::vector<std::string> own;  // in the site before the report
    std::string marker_lists;      // what the earlier marker lists
    std::string kxyz_page;         // where KXYZ's page goes
    std::string index_page;        // and the index
    std::string notice;
  } cases[] = {
      {{"KXYZ.html"},
       "index.html\nKAAA.html\nKBBB.html\n",
       "KXYZ~2.html",
       "index.html",
       "site: names taken by files that no report wrote, which stay: KXYZ.html (the page is "
       "KXYZ~2.html)\n"},
      {{"kxyz.html"},
       "index.html\nKAAA.html\nKBBB.html\n",
       "KXYZ~2.html",
       "index.html",
       "site: names taken by files that no report wrote, which stay: kxyz.html (the page is "
       "KXYZ~2.html)\n"},
      {{"KXYZ.html", "kxyz~2.html"},
       "index.html\nKAAA.html\nKBBB.html\n",
       "KXYZ~3.html",
       "index.html",
       "site: names taken by files that no report wrote, which stay: KXYZ.html, kxyz~2.html "
       "(the page is KXYZ~3.html)\n"},
      // A marker that lists no index (hand-edited, or listing nothing).
      {{"index.html", "KXYZ.html"},
       "KAAA.html\nKBBB.html\n",
       "KXYZ~2.html",
       "index~2.html",
       "site: names taken by files that no report wrote, which stay: index.html (the page is "
       "index~2.html); KXYZ.html (the page is KXYZ~2.html)\n"},
      // Listed names are the report's own, whatever letter case they now have.
      {{"kxyz.html"},
       "index.html\nKAAA.html\nKBBB.html\nKXYZ.html\n",
       "KXYZ.html",
       "index.html",
       ""},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    AddTree(platform);
    platform.AddFile("sid\\KXYZ.txt", "P|NEW|ALL|\r\nS|ECHO|40000000|-100000000|\r\n");
    platform.AddFile("site\\.sidstar-report",
                     "A review site written by sidstar --report.\n"
                     "Files it wrote, one a line (%XX: a byte of the name):\n" +
                         c.marker_lists);
    for (const std::string& name : c.own) platform.AddFile("site\\" + name, "mine");
    const Reported reported = Report(platform);
    EXPECT_EQ(reported.status, kExitSuccess) << reported.err;
    EXPECT_EQ(reported.err, c.notice);
    if (!c.notice.empty()) {
      for (const std::string& name : c.own) {
        EXPECT_EQ(platform.FileContent("site\\" + name), "mine") << name;
      }
    }
    const std::optional<std::string> page = platform.FileContent("site\\" + c.kxyz_page);
    const std::optional<std::string> index = platform.FileContent("site\\" + c.index_page);
    ASSERT_TRUE(page && index) << c.kxyz_page << " " << c.index_page;
    EXPECT_NE(page->find("data-name=\"NEW\""), std::string::npos) << c.kxyz_page;
    EXPECT_NE(index->find("<a href=\"" + c.kxyz_page + "\">KXYZ</a>"), std::string::npos);
    EXPECT_NE(page->find("<a href=\"" + c.index_page + "\">All airports</a>"), std::string::npos);
    const std::string marker = *platform.FileContent("site\\.sidstar-report");
    EXPECT_NE(marker.find("\n" + c.kxyz_page + "\n"), std::string::npos) << marker;
    if (!c.notice.empty()) {
      for (const std::string& name : c.own) {
        EXPECT_EQ(marker.find("\n" + name + "\n"), std::string::npos) << marker;
      }
    }
  }
}

// A report cut short leaves the part files of the pages it was writing. They
// go with every listed page the next report removes or writes again, and
// stay beside any name no marker listed.
TEST(ReportTest, RemovesTheRemnantsOfEveryListedPageAndOfNoOther) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.AddFile("site\\.sidstar-report",
                   "A review site written by sidstar --report.\n"
                   "Files it wrote, one a line (%XX: a byte of the name):\n"
                   "index.html\nKAAA.html\nKBBB.html\nKOLD.html\nKCUT.html\n");
  platform.AddFile("site\\index.html", "old index");
  platform.AddFile("site\\KAAA.html", "old page");
  platform.AddFile("site\\KOLD.html", "a gone airport's page");
  const std::vector<std::string> remnants = {
      ".KAAA.html.part",   ".KAAA.html.2.part", ".kbbb.html.3.part", ".KOLD.html.part",
      ".KOLD.html.2.part", ".KCUT.html.part",  // KCUT's page was being written first
  };
  const std::vector<std::string> others = {".KNEW.html.part", ".NOTES.html.part",
                                           ".KAAA.html.x.part", ".KAAA.htm.part"};
  for (const std::string& name : remnants) platform.AddFile("site\\" + name, "part");
  for (const std::string& name : others) platform.AddFile("site\\" + name, "mine");
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitSuccess) << reported.err;
  for (const std::string& name : remnants) EXPECT_FALSE(platform.Exists("site\\" + name)) << name;
  for (const std::string& name : others) {
    EXPECT_EQ(platform.FileContent("site\\" + name), "mine") << name;
  }
  EXPECT_FALSE(platform.Exists("site\\KOLD.html"));
  EXPECT_EQ(*platform.FileContent("site\\.sidstar-report"),
            "A review site written by sidstar --report.\n"
            "Files it wrote, one a line (%XX: a byte of the name):\n"
            "index.html\nKAAA.html\nKBBB.html\n");
}

// Names the earlier marker lists that are gone from the folder cost a lookup
// each in one listing of it, not a listing each.
TEST(ReportTest, ListsTheFolderAsOftenWhateverTheNumberOfListedNamesGone) {
  std::vector<size_t> listings;
  for (const int gone : {0, 50}) {
    MemoryPlatform platform;
    AddTree(platform);
    std::string marker =
        "A review site written by sidstar --report.\n"
        "Files it wrote, one a line (%XX: a byte of the name):\n";
    for (int i = 0; i < gone; ++i) marker += "GONE" + std::to_string(i) + ".html\n";
    platform.AddFile("site\\.sidstar-report", marker);
    ASSERT_EQ(Report(platform).status, kExitSuccess);
    size_t count = 0;
    for (const Call& call : platform.Calls()) {
      count += call.operation == Operation::kOpenListing && call.path.starts_with("site");
    }
    listings.push_back(count);
  }
  EXPECT_EQ(listings[1], listings[0]);
}

// An earlier report's page of an airport gone from the tree would pass for
// part of this cycle, so it goes; a file goes only when an earlier report
// listed it as its own, whatever its name.
TEST(ReportTest, RemovesOnlyWhatAnEarlierReportListedAndDoesNotWriteAgain) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.AddFile("sid\\KZZZ.txt", "P|GONE|ALL|\r\nS|ECHO|40000000|-100000000|\r\n");
  ASSERT_EQ(Report(platform).status, kExitSuccess);
  ASSERT_TRUE(platform.RemoveFile("sid\\KZZZ.txt"));
  // The reviewer's own files, page-like names among them; a folder listed
  // by a hand-edited marker stays too.
  const std::vector<std::string> own = {"site\\NOTES.html", "site\\README-2603.html",
                                        "site\\2026.html",  "site\\MY NOTES.html",
                                        "site\\KXYZ.html",  "site\\notes.html"};
  for (const std::string& path : own) platform.AddFile(path, "mine");
  platform.AddFolder("site\\KYYY.html");
  std::string marker = *platform.FileContent("site\\.sidstar-report");
  platform.AddFile("site\\.sidstar-report", marker + "KYYY.html\n..\\sid\\KAAA.txt\n");
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitSuccess) << reported.err;
  EXPECT_FALSE(platform.Exists("site\\KZZZ.html"));
  for (const std::string& path : own) EXPECT_EQ(platform.FileContent(path), "mine") << path;
  EXPECT_TRUE(platform.Exists("site\\KYYY.html"));
  EXPECT_TRUE(platform.Exists("sid\\KAAA.txt"));
  EXPECT_EQ(*platform.FileContent("site\\.sidstar-report"), marker.substr(0, marker.size() - 10));

  // A page that cannot be removed is said, stays listed, and the report fails.
  platform.AddFile("site\\.sidstar-report", marker);
  platform.AddFile("site\\KZZZ.html", "gone airport");
  platform.FailOperation(Operation::kRemoveFile, 1, 5, true);
  const Reported failed = Report(platform);
  EXPECT_EQ(failed.status, kExitFailure);
  EXPECT_EQ(failed.err, "site\\KZZZ.html: a file an earlier report wrote could not be removed\n");
  EXPECT_NE(platform.FileContent("site\\.sidstar-report")->find("\nKZZZ.html\n"),
            std::string::npos);
}

// What lies beside a page the marker lists is a remnant of a report cut
// short; beside any other page it may be the user's, and stays.
TEST(ReportTest, ReplacesOnlyRemnantsOfListedPages) {
  MemoryPlatform platform;
  AddTree(platform);
  ASSERT_EQ(Report(platform).status, kExitSuccess);
  platform.AddFile("site\\.KAAA.html.part", "a remnant");
  platform.AddFile("sid\\KNEW.txt", "P|NEW|ALL|\r\nS|ECHO|40000000|-100000000|\r\n");
  platform.AddFile("site\\.KNEW.html.part", "mine");
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitSuccess) << reported.err;
  EXPECT_FALSE(platform.Exists("site\\.KAAA.html.part"));
  EXPECT_EQ(platform.FileContent("site\\.KNEW.html.part"), "mine");
  EXPECT_NE(platform.FileContent("site\\KNEW.html")->find("data-name=\"NEW\""), std::string::npos);
  EXPECT_FALSE(platform.Exists("site\\.KNEW.html.2.part"));
}

// A marker of a report that kept no list proves nothing of authorship: the
// report then removes nothing and starts the list.
TEST(ReportTest, AfterAMarkerWithoutAListRemovesNothing) {
  MemoryPlatform platform;
  AddTree(platform);
  platform.AddFile("site\\.sidstar-report", "A review site written by sidstar --report.\n");
  platform.AddFile("site\\KZZZ.html", "a page, or not");
  ASSERT_EQ(Report(platform).status, kExitSuccess);
  EXPECT_EQ(platform.FileContent("site\\KZZZ.html"), "a page, or not");
  EXPECT_NE(platform.FileContent("site\\.sidstar-report")->find("\nKAAA.html\n"),
            std::string::npos);
}

// DIR is refused in words that say what is wrong with it, naming it as given.
TEST(ReportTest, SaysWhatIsWrongWithARefusedFolder) {
  struct Case {
    std::string dir;
    std::string notice;
  };
  const Case cases[] = {
      {".",
       ".: is the working directory; give a folder of its own for the site; nothing written\n"},
      {"site\\..",
       "site\\..: does not end in a folder's own name; give the folder's name itself; "
       "nothing written\n"},
      {"file", "file: is a file, not a folder; nothing written\n"},
      {"link", "link: is a link; give the folder itself; nothing written\n"},
      {"sid",
       "sid: holds files that no report wrote (no .sidstar-report in it); give an empty or "
       "new folder; nothing written\n"},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    AddTree(platform);
    platform.AddFolder("site");
    platform.AddFile("file", "");
    platform.AddFolder("link");
    platform.SetListedAttributes("link", kAttributeDirectory | kAttributeReparsePoint);
    const std::vector<std::string> before = platform.Tree();
    const Reported reported = Report(platform, c.dir);
    EXPECT_EQ(reported.status, kExitFailure);
    EXPECT_EQ(reported.err, c.notice);
    EXPECT_EQ(platform.Tree(), before) << c.dir;
  }
}

// A folder that cannot be made is refused with the cause the failing call
// gave, in words.
TEST(ReportTest, ARefusedFolderNamesTheCauseTheSystemGave) {
  const struct Case {
    std::string dir;
    int32_t error;  // of making the folder, 0 for the tree's own
    std::string words;
  } cases[] = {
      {"missing\\site", 0, "a folder on the way is missing or the name is not valid"},
      {"file\\site", 0, "a folder on the way is missing or the name is not valid"},
      {"site", kErrorAccessDenied, "access denied"},
      {"site", kErrorWriteProtect, "read-only file system"},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    AddTree(platform);
    platform.AddFile("file", "");
    if (c.error != 0) platform.FailOperation(Operation::kMakeFolder, 1, c.error);
    const std::vector<std::string> before = platform.Tree();
    const Reported reported = Report(platform, c.dir);
    EXPECT_EQ(reported.status, kExitFailure);
    EXPECT_EQ(reported.err,
              c.dir + ": cannot be made a report folder (" + c.words + "); nothing written\n");
    EXPECT_EQ(platform.Tree(), before) << c.dir;
  }
}

// Two reports at once would each remove the other's pages: the second is
// refused and changes nothing.
TEST(ReportTest, IsRefusedWhileAnotherReportHoldsTheFolder) {
  MemoryPlatform platform;
  AddTree(platform);
  ASSERT_EQ(Report(platform).status, kExitSuccess);
  const std::vector<std::string> before = platform.Tree();
  platform.SetFileLocksHeldElsewhere(true);
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitFailure);
  EXPECT_EQ(reported.err,
            "site: another report of sidstar is writing into this folder; nothing written\n");
  EXPECT_EQ(platform.Tree(), before);
}

// A site without a source folder's airports would pass for the whole cycle:
// a folder that cannot be listed stops the report before any page.
TEST(ReportTest, ASourceFolderThatCannotBeListedStopsItBeforeAnyPage) {
  MemoryPlatform platform;
  AddTree(platform);
  // After the site's folder, looked at three times, and sid.
  platform.FailOperation(Operation::kOpenListing, 5, 5);
  try {
    Report(platform);
    ADD_FAILURE() << "the report went on";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "star: folder cannot be listed (File access denied)");
  }
  EXPECT_EQ(Under(platform, "site"), (std::vector<std::string>{"site\\", "site\\.sidstar-report",
                                                               "site\\.sidstar-report.lock"}));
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
    const bool page =
        call.operation == Operation::kRenameFile && call.path != "site\\..sidstar-report.part";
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
  platform.FailOperation(Operation::kRenameFile, 3, 5);  // the marker's, KAAA's, then KBBB's
  const Reported reported = Report(platform);
  EXPECT_EQ(reported.status, kExitFailure);
  EXPECT_EQ(reported.err, "site: the report could not be written (access denied)\n");
  EXPECT_EQ(Under(platform, "site"),
            (std::vector<std::string>{"site\\", "site\\.sidstar-report",
                                      "site\\.sidstar-report.lock", "site\\KAAA.html"}));
  EXPECT_EQ(platform.OpenHandles(), 0);
}

// A full disk stays full while the part of a page is left on it.
TEST(ReportTest, AWriteThatFailsLeavesNoPartAndSaysWhy) {
  for (const auto& [operation, error, words] :
       {std::tuple{Operation::kWrite, kErrorDiskFull, "disk full"},
        std::tuple{Operation::kWrite, kErrorFileTooLarge, "file too large"},
        std::tuple{Operation::kClose, kErrorIoDevice, "the device failed to read or write"}}) {
    MemoryPlatform platform;
    AddTree(platform);
    // KAAA's page: after the marker's two writes, or two closes and the
    // closes of KAAA's two sources.
    platform.FailOperation(operation, operation == Operation::kWrite ? 3 : 5, error);
    const Reported reported = Report(platform);
    EXPECT_EQ(reported.status, kExitFailure);
    EXPECT_EQ(reported.err, "site: the report could not be written (" + std::string(words) + ")\n");
    EXPECT_EQ(Under(platform, "site"), (std::vector<std::string>{"site\\", "site\\.sidstar-report",
                                                                 "site\\.sidstar-report.lock"}));
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

// Windows takes "\u00c9AB.html" and "\u00e9AB.html" for one file: each airport still
// gets a page of its own, the later key in order the "~2" one.
TEST(ReportTest, KeysTheSiteFoldsTogetherGetPagesApart) {
  class FoldingEveryLetter : public MemoryPlatform {
   public:
    std::string NameKey(const std::string& name) override {
      std::string key = Folded(name);
      for (size_t at; (at = key.find("\u00e9")) != std::string::npos;) key.replace(at, 2, "\u00c9");
      return key;
    }
  };
  FoldingEveryLetter platform;
  platform.AddFile("sid\\\u00e9abc.txt", "P|ONE|ALL|\r\nS|ALPHA|40000000|-100000000|\r\n");
  platform.AddFile("sid\\\u00c9ABC.txt", "P|TWO|ALL|\r\nS|BRAVO|40000000|-100000000|\r\n");
  std::ostringstream err;
  ASSERT_EQ(WriteReport(platform, "site", err), kExitSuccess) << err.str();
  EXPECT_NE(platform.FileContent("site\\\u00c9AB.html")->find("TWO"), std::string::npos);
  EXPECT_NE(platform.FileContent("site\\\u00e9AB~2.html")->find("ONE"), std::string::npos);
  EXPECT_NE(platform.FileContent("site\\index.html")->find("AB~2.html\""), std::string::npos);
}

// Windows takes "COM1.html" and "LPT9.html" for devices, whatever follows the
// dot: such a page goes to the next free name on every system, as one whose
// name a file of the user's holds, so a site has the same names everywhere.
// AUX1 is no device.
TEST(ReportTest, APageWhoseNameWindowsTakesForADeviceGoesToTheNextFreeName) {
  MemoryPlatform platform;
  platform.AddFile("sid\\COM1X.txt", "P|ONE|ALL|\r\nS|ALPHA|40000000|-100000000|\r\n");
  platform.AddFile("sid\\lpt9.txt", "P|TWO|ALL|\r\nS|BRAVO|40000000|-100000000|\r\n");
  platform.AddFile("star\\AUX1.txt", "P|SIX|ALL|\r\nS|GOLF|40000000|-100000000|\r\n");
  const Reported reported = Report(platform);
  ASSERT_EQ(reported.status, kExitSuccess) << reported.err;
  EXPECT_EQ(reported.err, "");
  EXPECT_EQ(Under(platform, "site\\"),
            (std::vector<std::string>{
                "site\\", "site\\.sidstar-report", "site\\.sidstar-report.lock", "site\\AUX1.html",
                "site\\COM1~2.html", "site\\index.html", "site\\LPT9~2.html"}));
  const std::string index = *platform.FileContent("site\\index.html");
  EXPECT_NE(index.find("<a href=\"COM1~2.html\">COM1</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"LPT9~2.html\">lpt9</a>"), std::string::npos);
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
