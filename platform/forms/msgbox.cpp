#include "platform/forms/msgbox.h"

#include <stdexcept>

namespace corvane::forms {
namespace {
std::function<int(const MessageBoxRequest&)> g_handler;
bool g_sinCajas = false;
unsigned g_interruptions = 0;

// The button a box answers with when Enter is pressed on it.
int BotonPorDefecto(int style) {
  static const int kBotones[6][3] = {{vbOK, vbOK, vbOK},           {vbOK, vbCancel, vbCancel},
                                     {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
                                     {vbYes, vbNo, vbNo},          {vbRetry, vbCancel, vbCancel}};
  const int botones = style & 0x0F;
  const int cual = (style >> 8) & 0x03;
  return botones < 6 ? kBotones[botones][cual < 3 ? cual : 0] : vbOK;
}
}  // namespace

unsigned Interruptions() { return g_interruptions; }
void CountInterruption() { ++g_interruptions; }

SinCajas::SinCajas() : antes_(g_sinCajas) { g_sinCajas = true; }
SinCajas::~SinCajas() { g_sinCajas = antes_; }

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  if (g_sinCajas) return BotonPorDefecto(style);
  if (!g_handler) throw std::logic_error("message box with no window host: " + title + ": " + prompt);
  // A box takes the focus: an operator click that was on its way is lost.
  CountInterruption();
  return g_handler(MessageBoxRequest{prompt, style, title});
}

void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler) { g_handler = std::move(handler); }

}  // namespace corvane::forms
