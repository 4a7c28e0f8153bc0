// The program itself: a real excerpt imported, checked, converted and
// compared; hostile XML, refused places, a full disk and Ctrl+C leaving
// nothing behind. POSIX, on real temporary folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/posix/child_process.h"
#include "testing/posix/sidstar_program.h"
#include "testing/posix/posix_tree.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {
namespace {

// Every expectation here rests on a child process: each test moves into a temporary working
// folder, builds its sources there under relative paths, runs the program, and judges it by exit
// status, by the exact text of its output and by the tree it leaves. The scoped folder has to come
// first in a test, since the later paths are taken from it. Where a run is to change nothing, the
// tree is listed after the last source is made and compared again after the run, so a leftover
// under a temporary name fails the test too. The mount tests run the program through a shell in a
// mount namespace of its own.
const std::string kReal = SIDSTAR_SOURCE_DIR "/src/import/testdata/real/";

// Holds a SID but no STAR, so an import of it makes sid/KAAA.txt and an empty star folder. Several
// expectations below spell out its exact output, so a change here must be carried into them.
const char* const kGood =
    "<ProceduresDB><Airport ICAOcode=\"KAAA\"><Sid Name=\"A1\" Runways=\"09\"><Sid_Waypoint>"
    "<Name>FIX</Name><Latitude>1</Latitude><Longitude>2</Longitude></Sid_Waypoint></Sid>"
    "</Airport></ProceduresDB>\n";

TEST(ImportEndToEndTest, RealCyclesImportCheckConvertAndCompare) {
  ScopedWorkingFolder folder;
  for (const std::string cycle : {"cycle-2602", "cycle-2603"}) {
    const ProgramResult imported = Sidstar({"--import", kReal + cycle + "-xml", cycle});
    ASSERT_EQ(imported.exit_status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_TRUE(imported.out.starts_with("imported into " + cycle + "\nfiles read: 4\n"));
    // The expected tree lies beside the XML under the same name without "-xml". It is compared
    // before the conversion below, which adds a Sid_Star folder to the imported one.
    EXPECT_EQ(ListTree(cycle), ListTree(kReal + cycle));
    for (const std::string& path : ListTree(cycle)) {
      // A folder is listed with a slash at its end and has no bytes to compare.
      if (path.ends_with('/')) continue;
      EXPECT_EQ(ReadFile(cycle + "/" + path), ReadFile(kReal + cycle + "/" + path)) << path;
    }
  }
  const ProgramResult check = SidstarIn("cycle-2603", "--check");
  EXPECT_EQ(check.exit_status, 0) << check.out;
  EXPECT_EQ(check.out.find(": warning:"), std::string::npos);
  const ProgramResult run = SidstarIn("cycle-2603", "");
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(ListFolder("cycle-2603/Sid_Star"),
            (std::vector<std::string>{"XAV_sid_star_KA.dat", "XAV_sid_star_KG.dat",
                                      "XAV_sid_star_KL.dat"}));
  EXPECT_NE(ReadFile("cycle-2603/Sid_Star/XAV_sid_star_KL.dat")->find("[KLVK_SIDS]"),
            std::string::npos);
  // The path is taken from inside cycle-2603, where the command runs. The two cycles differ, so
  // status 1 is the right answer, and DRONE2 in the output shows that a real difference was told.
  const ProgramResult diff = SidstarIn("cycle-2603", "--diff ../cycle-2602");
  EXPECT_EQ(diff.exit_status, 1);
  EXPECT_NE(diff.out.find("DRONE2"), std::string::npos) << diff.out;
}

TEST(ImportEndToEndTest, HostileOrMalformedXmlIsRefusedWithNothingWritten) {
  ScopedWorkingFolder folder;
  MakeFolders("xml/b");
  // A good document among the bad ones: it counts among the files read, yet nothing is made of it,
  // as one problem refuses the whole import.
  WriteFile("xml/a.procedures.xml", kGood);
  WriteFile("xml/b/KLOL.procedures.xml",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<ProceduresDB>&b;</ProceduresDB>");
  // An external entity, which a parser that resolves it would replace with the contents of a local
  // file.
  WriteFile("xml/b/KEXT.procedures.xml",
            "<!DOCTYPE p [<!ENTITY x SYSTEM \"/etc/passwd\">]><p>&x;</p>");
  WriteFile("xml/c.procedures.xml", "<ProceduresDB>\n<Airport ICAOcode=\"KCCC\">\n</Airprt>");
  const std::vector<std::string> before = ListTree(".");
  const ProgramResult result = Sidstar({"--import", "xml", "out"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "xml\\b\\KEXT.procedures.xml:1: declares a DOCTYPE; documents with a DTD are refused\n"
            "xml\\b\\KLOL.procedures.xml:2: declares a DOCTYPE; documents with a DTD are refused\n"
            "xml\\c.procedures.xml:3:3: mismatched tag\n"
            "import refused: 3 problems in 4 files read; out was not made\n");
  EXPECT_EQ(ListTree("."), before);
}

TEST(ImportEndToEndTest, TakesOneFileFollowsNoLinkAndRefusesAnExistingOrLinkedDir) {
  ScopedWorkingFolder folder;
  MakeFolders("xml");
  MakeFolders("outside");
  WriteFile("xml/KAAA.procedures.xml", kGood);
  WriteFile("outside/KOUT.procedures.xml", std::string(kGood).replace(29, 4, "KOUT"));
  // A link's target is taken from the folder the link lies in, hence the "../" although outside is
  // beside xml.
  MakeSymlink("../outside", "xml/linked");
  MakeSymlink("../outside/KOUT.procedures.xml", "xml/KLNK.procedures.xml");
  ProgramResult result = Sidstar({"--import", "xml", "tree"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(ListTree("tree"), (std::vector<std::string>{"sid/", "sid/KAAA.txt", "star/"}));
  // Degrees are written with six decimals and no point, padded to two whole digits for latitude
  // and three for longitude: 1 becomes 01000000 and 2 becomes 002000000.
  EXPECT_EQ(ReadFile("tree/sid/KAAA.txt"), "P|A1|09|\r\nS|FIX|01000000|002000000|\r\n");

  // SOURCE is a single file here, and the slash at the end of DIR is accepted.
  result = Sidstar({"--import", "xml/KAAA.procedures.xml", "one/"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(ReadFile("one/sid/KAAA.txt"), ReadFile("tree/sid/KAAA.txt"));

  MakeSymlink("outside", "linked");
  const std::vector<std::string> before = ListTree(".");
  // These need the two imports above: tree exists, linked is a link, and ONE differs from the
  // existing one by letter case alone, which is refused even where the file system tells the two
  // apart.
  for (const char* dir : {"tree", "linked", "ONE"}) {
    result = Sidstar({"--import", "xml", dir});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(result.err.starts_with(dir + std::string(": "))) << result.err;
  }
  result = Sidstar({"--import", "missing", "new"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "missing: cannot be read (not found); nothing was imported\n");
  EXPECT_EQ(ListTree("."), before);
}

// Needs the key KAAA in kGood: were it gone, find would give npos and replace would throw.
std::string GoodOf(const std::string& key) {
  const std::string good = kGood;
  return std::string(good).replace(good.find("KAAA"), 4, key);
}

// An archive made on Windows, unpacked by a tool that keeps the backslashes
// in the names: no path of sidstar's can name such a file or folder, so each
// that could hold a document is refused by its name, never passed over.
// Named on the command line, a folder of such a name is read as any.
TEST(ImportEndToEndTest, ReadsOrNamesEveryDocumentWhateverBytesItsNameHolds) {
  ScopedWorkingFolder folder;
  MakeFolders("xml/K\\E");
  WriteFile("xml/KAAA.procedures.xml", kGood);
  WriteFile("xml/K\\D\\KDDD.procedures.xml", GoodOf("KDDD"));
  WriteFile("xml/K\\E/KEEE.procedures.xml", GoodOf("KEEE"));
  // Its name holds a backslash as well, but it is no document, so it adds no problem to the two
  // expected below.
  WriteFile("xml/notes\\2603.txt", "");
  const std::string said =
      ": its name holds a backslash, which sidstar takes for a folder separator, so ";
  const std::string fix = "; rename it, or unpack its archive again with folders";
  const std::vector<std::string> before = ListTree(".");
  ProgramResult result = Sidstar({"--import", "xml", "out"});
  EXPECT_EQ(result.exit_status, 1);
  // One file read is KAAA alone: the two unnameable entries count as problems, not as files read.
  EXPECT_EQ(result.err, "xml\\K\\D\\KDDD.procedures.xml" + said + "the file cannot be read" + fix +
                            "\nxml\\K\\E" + said + "nothing in the folder can be read" + fix +
                            "\nimport refused: 2 problems in 1 file read; out was not made\n");
  EXPECT_EQ(ListTree("."), before);

  result = Sidstar({"--import", "xml/K\\D\\KDDD.procedures.xml", "out"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "xml/K\\D\\KDDD.procedures.xml" + said + "the file cannot be read" + fix +
                            "; nothing was imported\n");
  // Without a slash in SOURCE its whole text is the file's own name, and the folder searched for
  // it is the working folder.
  result = SidstarIn("xml", "--import 'K\\D\\KDDD.procedures.xml' ../out");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(result.err.starts_with("K\\D\\KDDD.procedures.xml" + said)) << result.err;
  EXPECT_EQ(ListTree("."), before);

  // The first opens as a folder just as the system takes it. In the second the part after the last
  // slash, KEEE.procedures.xml, holds no backslash, so the check for unnameable files lets it
  // through.
  for (const std::string source : {"xml/K\\E", "xml/K\\E/KEEE.procedures.xml"}) {
    result = Sidstar({"--import", source, "out"});
    EXPECT_EQ(result.exit_status, 0) << source << ": " << result.err;
    EXPECT_EQ(ListTree("out"), (std::vector<std::string>{"sid/", "sid/KEEE.txt", "star/"}));
    // The next round would otherwise be refused because out exists.
    RemoveTree("out");
  }
}

// A DIR may be as long as a name may be (255 bytes on Linux), whatever the
// temporary name's suffix; one longer is refused with the cause in words.
TEST(ImportEndToEndTest, ADirAsLongAsANameMayBeIsMade) {
  ScopedWorkingFolder folder;
  MakeFolders("xml");
  WriteFile("xml/KAAA.procedures.xml", kGood);
  // The plain temporary name adds 11 bytes, a dot and ".importing": 250 would become 261 and 255
  // would become 266, both over the limit, so both lengths need the name cut short.
  for (const size_t length : {250, 255}) {
    const std::string dir(length, 'd');
    const ProgramResult result = Sidstar({"--import", "xml", dir});
    EXPECT_EQ(result.exit_status, 0) << length << ": " << result.err;
    EXPECT_EQ(ReadFile(dir + "/sid/KAAA.txt"), "P|A1|09|\r\nS|FIX|01000000|002000000|\r\n");
    EXPECT_EQ(ListFolder("."), (std::vector<std::string>{dir, "xml"}));
    RemoveTree(dir);
  }
  const std::string dir(256, 'd');
  const ProgramResult result = Sidstar({"--import", "xml", dir});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, dir + ": cannot be made beside (a name on the way is too long)\n");
  EXPECT_EQ(ListFolder("."), std::vector<std::string>{"xml"});
}

// What keeps the import from making its folder, or from searching a folder
// of SOURCE, is said with the cause the system gave, naming that folder:
// the permission as an unprivileged user, a read-only file system and one
// without a free inode, each mounted in a mount namespace of its own; each
// shown where this machine allows.
TEST(ImportEndToEndTest, SaysTheCauseAndTheFolderOfWhatCannotBeDone) {
  ScopedWorkingFolder folder;
  MakeFolders("xml/b");
  WriteFile("xml/KAAA.procedures.xml", kGood);
  WriteFile("xml/b/KBBB.procedures.xml", GoodOf("KBBB"));
  MakeFolders("locked");
  MakeFolders("open");
  MakeFolders("disk");
  // Where the unprivileged user may run the program and read the sources.
  WriteFile("sidstar", ReadFile(SIDSTAR_BINARY).value());
  SetMode("sidstar", 0755);
  // The unprivileged user must be able to enter the working folder to reach anything in it.
  SetMode(".", 0755);
  SetMode("locked", 0555);
  // Open to everyone, so that in the last case the unlistable xml/b is all that stands in the way.
  SetMode("open", 0777);
  const std::string own_binary = folder.Path() + "/sidstar";
  const std::vector<std::string> unprivileged =
      UnprivilegedPrefix().value_or(std::vector<std::string>{});
  // Completes a mount command whose options each case gives. "$0" is the argument after the
  // script, the program's path. With nr_inodes=1 the root of the tmpfs takes the single inode, so
  // no folder can be made in it.
  const std::string on_disk =
      " sidstar-test disk || exit 78; cd disk && exec \"$0\" --import ../xml tree";
  // Must stay equal to the exit status written in on_disk.
  constexpr int kNotShowable = 78;
  const struct Case {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> prefix;
    std::string err;
  } cases[] = {
      {"a folder the user may not write in",
       own_binary,
       {"--import", "xml", "locked/tree"},
       unprivileged,
       "locked/tree: cannot be made beside (access denied)\n"},
      {"a read-only file system",
       "unshare",
       {"-m", "sh", "-c", "mount -t tmpfs -o ro" + on_disk, own_binary},
       {},
       "tree: cannot be made beside (read-only file system)\n"},
      {"no free inode",
       "unshare",
       {"-m", "sh", "-c", "mount -t tmpfs -o nr_inodes=1" + on_disk, own_binary},
       {},
       "tree: cannot be made beside (disk full)\n"},
      {"a subfolder the user may not list",
       own_binary,
       {"--import", "xml", "open/tree"},
       unprivileged,
       "xml\\b: cannot be searched (access denied); nothing was imported\n"},
  };
  // Write and enter but not list. It holds for the first case too, which still expects the failure
  // at locked: the folder for DIR is made before the sources are searched.
  SetMode("xml/b", 0300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.program == own_binary && c.prefix.empty()) continue;  // root may do anything
    RunOptions options;
    options.prefix = c.prefix;
    const ProgramResult result = RunProgram(c.program, c.arguments, options);
    if (result.exit_status == kNotShowable) continue;  // no mount namespace here
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, c.err);
  }
  // Without read permission an ordinary user could not list xml/b, nor so clear it away with the
  // rest.
  SetMode("xml/b", 0755);
  EXPECT_EQ(ListFolder("locked"), std::vector<std::string>{});
  // The last case got as far as making its temporary folder here, so an empty listing shows that
  // it was removed again.
  EXPECT_EQ(ListFolder("open"), std::vector<std::string>{});
  EXPECT_EQ(ListFolder("disk"), std::vector<std::string>{});
}

// The import of a tree far larger than the disk it writes to.
TEST(ImportEndToEndTest, FullDiskLeavesNothingOnIt) {
  ScopedWorkingFolder folder;
  MakeFolders("disk");
  const char* const mount = "mount -t tmpfs -o size=64k sidstar-test disk";
  // A trial run: its mount goes with its namespace when the shell ends, so the real run below
  // mounts afresh.
  if (RunProgram("unshare", {"-m", "sh", "-c", mount}).exit_status != 0) {
    GTEST_SKIP() << "mounting a tmpfs in a private mount namespace is not permitted here";
  }
  std::string procedures;
  // Each waypoint line takes 27 bytes, 54,000 in all, and each procedure line at least 9 bytes and
  // its number, about 24,900 more: together well over the 65,536 bytes of the disk.
  for (int i = 0; i < 2000; ++i) {
    procedures +=
        "<Sid Name=\"P" + std::to_string(i) +
        "\" Runways=\"01,02,03\"><Sid_Waypoint>"
        "<Name>FIX</Name><Latitude>1</Latitude><Longitude>2</Longitude></Sid_Waypoint></Sid>";
  }
  MakeFolders("xml");
  WriteFile("xml/KBIG.procedures.xml",
            "<ProceduresDB><Airport ICAOcode=\"KBIG\">" + procedures + "</Airport></ProceduresDB>");
  // The disk has to be listed inside the namespace, as its mount ends with it, and the list is
  // written outside the full disk. The status is saved first because ls would replace it, and -A
  // shows names with a leading dot, as the temporary folder has.
  const std::string script = std::string(mount) +
                             " && cd disk && \"$0\" --import ../xml tree; status=$?; "
                             "ls -A > ../left; exit $status";
  const ProgramResult result = RunProgram("unshare", {"-m", "sh", "-c", script, SIDSTAR_BINARY});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "tree: cannot be written (disk full); nothing was imported\n");
  EXPECT_EQ(ReadFile("left"), "");
}

TEST(ImportEndToEndTest, CtrlCLeavesNeitherDirNorAnythingTemporary) {
  ScopedWorkingFolder folder;
  MakeFolders("xml");
  WriteFile("xml/KAAA.procedures.xml", kGood);
  // Long enough to be caught in the middle: ignored elements, 24 MB of them.
  std::string ignored;
  for (int i = 0; i < 1000000; ++i) ignored += "<Approach Name=\"R\"/>";
  WriteFile("xml/KBIG.procedures.xml",
            "<ProceduresDB><Airport ICAOcode=\"KBIG\">" + ignored + "</Airport></ProceduresDB>");
  const std::vector<std::string> before = ListTree(".");
  RunOptions options;
  // Waits until the program holds the large file open, so the signal arrives amid the import and
  // not before it starts. If that is never seen no signal is sent, and the check of the signal
  // below fails.
  options.while_running = [](int pid) {
    if (WaitUntilHolding(pid, "/KBIG.procedures.xml")) SendSignal(pid, kInterruptSignal);
  };
  const ProgramResult result = RunProgram(SIDSTAR_BINARY, {"--import", "xml", "out"}, options);
  // The process must end by the signal itself, not by an ordinary exit status, so that a calling
  // shell sees the interruption.
  EXPECT_EQ(result.signal, kInterruptSignal) << result.err;
  EXPECT_EQ(ListTree("."), before);
}

}  // namespace
}  // namespace sidstar::test_support
