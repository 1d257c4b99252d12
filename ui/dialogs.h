// The common dialogs: open and save a picture file, choose a colour. Execute() shows the
// dialog (a scripted responder answers in tests) and tells whether the user chose.
#pragma once
#include <string>

#include "component.h"
#include "imaging/colour.h"

namespace ui {

class FileDialog : public Component {
 public:
  enum class Kind { Open, Save };
  FileDialog(Form& owner, std::string name, Kind kind) : Component(owner, std::move(name)), kind_(kind) {}
  Kind GetKind() const { return kind_; }
  // "Description|*.ext|Description|*.ext" pairs, as the system's dialogs take them.
  std::string Filter;
  std::string DefaultExt;  // without the dot
  std::string FileName;    // in: proposed; out: chosen
  std::string Title;
  int FilterIndex = 1;         // in: the entry shown first; out: the one chosen (from 1)
  bool FileMustExist = true;   // an open dialog refuses names of files that do not exist
  bool Execute();

 private:
  Kind kind_;
};

class OpenPictureDialog : public FileDialog {
 public:
  OpenPictureDialog(Form& owner, std::string name) : FileDialog(owner, std::move(name), Kind::Open) {}
};

class SavePictureDialog : public FileDialog {
 public:
  SavePictureDialog(Form& owner, std::string name) : FileDialog(owner, std::move(name), Kind::Save) {}
};

class ColorDialog : public Component {
 public:
  using Component::Component;
  imaging::Colour Colour = imaging::kBlack;
  bool Execute();
};

}  // namespace ui
