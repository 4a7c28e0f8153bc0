// A fresh temporary folder as the working directory of a test, on any
// system; each system's test support file implements it.
#ifndef SIDSTAR_TESTING_SCOPED_WORKING_FOLDER_H_
#define SIDSTAR_TESTING_SCOPED_WORKING_FOLDER_H_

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

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_SCOPED_WORKING_FOLDER_H_
