#pragma once
// Header corrector: points the "ORGANIZATION OF: " line of every header file of a folder at the
// binary file beside it (the header's full path with the binary extension).
#include "platform/forms/forms.h"

namespace corvane::shell {

class frmcorrector : public forms::Form {
 public:
  frmcorrector();

  forms::DriveListBox drvdir{this, "drvdir", {120, 120, 2775, 315}};
  forms::DirListBox Dir1{this, "Dir1", {120, 540, 2775, 2430}};
  forms::FileListBox File1{this, "File1", {3060, 120, 1935, 2850}};
  forms::Label Label1{this, "Label1", {120, 3150, 1695, 255}, "Header extension"};
  forms::TextBox txtcab{this, "txtcab", {1860, 3090, 1035, 315}, "CAB"};
  forms::Label Label2{this, "Label2", {120, 3570, 1695, 255}, "Binary extension"};
  forms::TextBox txtbin{this, "txtbin", {1860, 3510, 1035, 315}, "BIN"};
  forms::CommandButton Command1{this, "Command1", {3060, 3090, 1935, 375}, "Correct &header"};
  forms::CommandButton Command2{this, "Command2", {3060, 3510, 1935, 375}, "&CANCEL"};

  void drvdir_Change();
  void Dir1_Change();
  void Command1_Click();
  void Command2_Click();
  void txtcab_GotFocus();
  void txtbin_GotFocus();
};

}  // namespace corvane::shell
