#include "platform/forms/msgbox.h"

#include <stdexcept>

#include "platform/forms/forms.h"

namespace corvane::forms {
namespace {
std::function<int(const MessageBoxRequest&)> g_handler;
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  if (!g_handler) throw std::logic_error("message box with no window host: " + title + ": " + prompt);
  // A box takes the focus: an operator click that was on its way is lost.
  CountInterruption();
  return g_handler(MessageBoxRequest{prompt, style, title});
}

void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler) { g_handler = std::move(handler); }

}  // namespace corvane::forms
