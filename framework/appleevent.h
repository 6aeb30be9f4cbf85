#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/folderitem.h"

namespace fw {

// An event for another application, named by four-character codes: its class, its ID and the
// signature of the application it is for. The desktop file manager's events are carried out
// through the desktop: class "misc" for "MACS" with ID "slct" (select the item under "----")
// or "actv" (bring the file manager forward).
class AppleEvent {
 public:
  AppleEvent(std::string eventClass, std::string eventID, std::string targetSignature);

  const std::string& EventClass() const { return eventClass_; }
  const std::string& EventID() const { return eventID_; }
  const std::string& TargetSignature() const { return targetSignature_; }

  // Puts a folder item under a four-character key; Nil takes the key's item away.
  void FolderItemParam(const std::string& key, std::shared_ptr<FolderItem> item);
  // The folder item under that key; Nil when there is none.
  std::shared_ptr<FolderItem> FolderItemParam(const std::string& key) const;

  // Sends the event; whether it was delivered. An event no one here handles is not delivered.
  bool Send();

 private:
  std::string eventClass_;
  std::string eventID_;
  std::string targetSignature_;
  std::map<std::string, std::shared_ptr<FolderItem>, std::less<>> folderItems_;
};

std::shared_ptr<AppleEvent> NewAppleEvent(const std::string& eventClass, const std::string& eventID,
                                          const std::string& targetSignature);

}  // namespace fw
