// Test doubles of the system services, set by the test.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace testsupport {

class FakeGuard : public platform::InstanceGuard {
 public:
  bool first = true;
  bool ClaimFirstInstance() override { return first; }
};

class FakeFolders : public platform::Folders {
 public:
  std::string temp = "/tmp/kelvora-test/";
  std::string documents = "/home/usuario/Documentos";
  std::string TempFolder() override { return temp; }
  std::string DocumentsFolder() override { return documents; }
};

class FakeDesktop : public platform::Desktop {
 public:
  platform::ScreenSize virtualScreen{1024, 768};
  platform::ScreenSize workArea{3840, 2160};  // large enough to leave every test alone
  int depth = 32;
  platform::ScreenSize VirtualScreen() override { return virtualScreen; }
  platform::ScreenSize WorkArea() override { return workArea; }
  int DisplayDepth() override { return depth; }
};

class FakeSleeper : public platform::Sleeper {
 public:
  std::vector<int> waits;
  void Sleep(int milliseconds) override { waits.push_back(milliseconds); }
};

class FakeNotificationIcon : public platform::NotificationIcon {
 public:
  bool refuse = false;  // the system cannot show it
  bool shown = false;   // shown by the last Add, gone by Remove
  std::string tip;
  // What the program asked for; the service's own rules (one icon, added again only while
  // shown) are the Windows service's and are tested under Wine.
  int addCalls = 0;
  int addAgainCalls = 0;
  bool Add(const std::string& text) override {
    ++addCalls;
    if (refuse) return false;
    shown = true;
    tip = text;
    return true;
  }
  void Remove() override { shown = false; }
  bool Shown() const override { return shown; }
  void AddAgain(const std::string& text) override {
    ++addAgainCalls;
    tip = text;
  }
};

// Drives and folders as the test sets them: each folder's path to its subfolders' names.
class FakeFolderTree : public platform::FolderTree {
 public:
  std::vector<std::string> drives{"C:\\"};
  std::map<std::string, std::vector<std::string>> subfolders;
  std::string current = "C:\\";
  std::vector<std::string> Drives() override { return drives; }
  std::vector<std::string> Subfolders(const std::string& folder) override {
    const auto found = subfolders.find(folder);
    return found == subfolders.end() ? std::vector<std::string>{} : found->second;
  }
  std::string CurrentFolder() override { return current; }
};

struct FakePlatform {
  FakeGuard guard;
  FakeFolders folders;
  FakeDesktop desktop;
  FakeSleeper sleeper;
  FakeNotificationIcon notificationIcon;
  FakeFolderTree folderTree;
  platform::Services services{guard, folders, desktop, sleeper, notificationIcon, folderTree};
};

}  // namespace testsupport
