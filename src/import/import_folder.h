// The new folder an import writes: built beside its place under a temporary
// name and renamed into place whole, so that DIR either holds everything
// the import made or does not exist, and nothing temporary stays behind.
#ifndef SIDSTAR_IMPORT_IMPORT_FOLDER_H_
#define SIDSTAR_IMPORT_IMPORT_FOLDER_H_

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/staging.h"

namespace sidstar {

// Why `dir` (a name in the platform's working folder) cannot be the folder
// an import makes, in words; empty when it can: it must not exist, in any
// letter case, nor be a link, and it must be a folder's own name.
std::string ImportFolderRefusal(Platform& platform, const std::string& dir);

class ImportFolder {
 public:
  // Makes the temporary folder beside `dir`, with its sid and star folders
  // ("." + dir + ".importing", or another free name beside it; one with dir
  // cut short, no longer than dir, where that is too long). Raises the
  // EInOutError of a folder that cannot be made, with the system's cause.
  ImportFolder(Platform& platform, std::string dir);
  ImportFolder(const ImportFolder&) = delete;
  ImportFolder& operator=(const ImportFolder&) = delete;

  // Writes `text` as the new file `name` in the folder `kind` ("sid",
  // "star"), where the caller gives no name twice, letter case ignored.
  // Raises the EInOutError of a failed create, write or close;
  // kErrorAlreadyExists when the name is taken.
  void Write(std::string_view kind, const std::string& name, std::string_view text);

  // Renames the folder to `dir`. Raises an Exception that says why not; the
  // folder is then still the temporary one, for Abandon.
  void Finish();

  // Removes every file written and the folders; true when nothing of them is
  // left. An interruption during it is raised once everything is removed.
  // Unless the folder was renamed into place, destroying it removes what was
  // written as this does, a failure to remove unsaid.
  bool Abandon() { return staged_.Discard(); }

  const std::string& Temporary() const { return staged_.Path(); }

 private:
  Platform& platform_;
  std::string dir_;
  StagedEntry staged_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_IMPORT_FOLDER_H_
