// A fresh temporary folder as the working directory of a test, and the files
// in it, on any system: testing/real_folder.cc implements the tree's entries,
// each system's tree helpers (testing/posix, testing/win32) the folder and
// the read-only mark.
#ifndef SIDSTAR_TESTING_SCOPED_WORKING_FOLDER_H_
#define SIDSTAR_TESTING_SCOPED_WORKING_FOLDER_H_

#include <optional>
#include <string>

namespace sidstar::test_support {

// A fresh temporary folder that becomes the working directory for the
// object's lifetime; removed with everything in it afterwards.
class ScopedWorkingFolder {
 public:
  ScopedWorkingFolder();
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;
  // The folder's absolute path.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Entries of the real tree on "\"-separated paths relative to the working
// directory, spelled as given: what a test puts in front of the system's
// backend and looks at afterwards, in the same words on every system.
// Each throws when the system refuses.
void PutTreeFile(const std::string& path, const std::string& content);
void PutTreeFolder(const std::string& path);
// Clears the owner's write permission, or sets the read-only attribute.
void MakeTreeReadOnly(const std::string& path);
// The content of a file, or nothing when it cannot be read.
std::optional<std::string> TreeFileContent(const std::string& path);
bool TreeEntryExists(const std::string& path);  // a link counts as itself

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_SCOPED_WORKING_FOLDER_H_
