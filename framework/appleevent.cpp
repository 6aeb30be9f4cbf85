/*
 * Builds events for other applications and sends them, keeping folder-item parameters in a map
 * keyed by four-character code. Send acts only on the desktop file manager's "misc" events: a
 * select reveals, through the desktop, the folder item stored under the direct-object key, and an
 * activate succeeds with nothing to do. Every other event reports that it was not delivered.
 * NewAppleEvent wraps the constructor in a shared pointer.
 */
#include "framework/appleevent.h"

#include "framework/desktop.h"

namespace fw {

namespace {
constexpr const char* kFileManagerSignature = "MACS";
constexpr const char* kMiscellaneousClass = "misc";
constexpr const char* kSelectID = "slct";
constexpr const char* kActivateID = "actv";
constexpr const char* kDirectObjectKey = "----";
}  // namespace

AppleEvent::AppleEvent(std::string eventClass, std::string eventID, std::string targetSignature)
    : eventClass_(std::move(eventClass)), eventID_(std::move(eventID)), targetSignature_(std::move(targetSignature)) {}

void AppleEvent::FolderItemParam(const std::string& key, std::shared_ptr<FolderItem> item) {
  if (item) {
    // A null item erases the key, so the map never holds an empty pointer.
    folderItems_[key] = std::move(item);
  } else {
    folderItems_.erase(key);
  }
}

std::shared_ptr<FolderItem> AppleEvent::FolderItemParam(const std::string& key) const {
  const auto found = folderItems_.find(key);
  return found == folderItems_.end() ? nullptr : found->second;
}

bool AppleEvent::Send() {
  if (targetSignature_ != kFileManagerSignature || eventClass_ != kMiscellaneousClass) {
    return false;
  }
  if (eventID_ == kSelectID) {
    const auto item = FolderItemParam(kDirectObjectKey);
    // A select with no item under "----", or one the desktop fails to reveal, is not delivered.
    return item != nullptr && Desktop::Current().RevealFolder(item->Path());
  }
  // Revealing already brings the file manager forward; there is nothing more to ask of it.
  return eventID_ == kActivateID;
}

std::shared_ptr<AppleEvent> NewAppleEvent(const std::string& eventClass, const std::string& eventID,
                                          const std::string& targetSignature) {
  return std::make_shared<AppleEvent>(eventClass, eventID, targetSignature);
}

}  // namespace fw
