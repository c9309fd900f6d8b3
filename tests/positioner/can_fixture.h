#pragma once
// A virtual clock, the simulated range behind the CAN calls, a message-box recorder and clean
// link globals, for the tests of the CAN link.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "positioner/VeskCanBus.h"
#include "sim/range.h"
#include "tests/support/rechazos.h"
#include "tests/support/estado_enlace.h"

namespace corvane::test {

class CanLinkTest : public ::testing::Test {
 protected:
  CanLinkTest() {
    UseClock(&clock_);
    range_.Install();
    ClearLinkGlobals();
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return static_cast<int>(forms::vbOK);
    });
    VistaPrincipal.textoVesk = [this](const std::string& t) { vesk_ = t; };
    VistaPrincipal.paradaVesk = [this](const std::string& t) { vesk_ = t; };
    VistaPrincipal.etiquetaEje = [this](int i, const std::string& c) { labels_[i] = c; };
  }
  // A command an instrument refused fails the test.
  void TearDown() override { ExpectNoRefusals(range_); }
  ~CanLinkTest() override {
    forms::SetMessageBoxHandler(nullptr);
    SetDoEventsHook(nullptr);
    ClearLinkGlobals();
    UseClock(nullptr);
  }
  // Opens the adapter the way the configuration loader does.
  void Open() {
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
  }
  // Frames the program wrote since the mark.
  std::vector<sim::SimCanBus::Sent> SentSince(std::size_t mark) const {
    const auto& all = range_.Can().sent;
    return {all.begin() + static_cast<long>(mark), all.end()};
  }
  std::size_t Mark() const { return range_.Can().sent.size(); }

  VirtualClock clock_;
  mutable sim::Range range_;
  std::vector<forms::MessageBoxRequest> boxes_;
  std::string vesk_;
  std::string labels_[6];
};

// A bare adapter whose received frames the test lays out, for the reply rules that a well-behaved
// drive never shows.
class ScriptedCan : public can::Backend {
 public:
  std::deque<can::CanMsg> incoming;
  std::vector<can::CanMsg> written;
  std::uint32_t writeResult = 0;
  std::uint32_t Init(std::uint16_t, int) override { return 0; }
  std::uint32_t Write(const can::CanMsg& m) override {
    written.push_back(m);
    return writeResult;
  }
  std::uint32_t Read(can::CanMsg& m) override {
    if (incoming.empty()) return can::kQRcvEmpty;
    m = incoming.front();
    incoming.pop_front();
    return 0;
  }
  std::uint32_t Status() override { return 0; }
  std::uint32_t Close() override { return 0; }
};

inline can::CanMsg Frame(std::uint32_t id, std::initializer_list<int> bytes) {
  can::CanMsg m;
  m.ID = id;
  m.LEN = 8;
  int i = 0;
  for (int b : bytes) m.DATA[i++] = static_cast<std::uint8_t>(b);
  return m;
}

}  // namespace corvane::test
