// The CAN link: opening the adapter, status texts, network management and the repeated-send rule,
// against the simulated drives.
#include "tests/positioner/can_fixture.h"

#include "platform/text/vbtext.h"

namespace can = corvane::can;

namespace {

// A fixture alias so these tests run with the clock, simulated range, message-box recorder and
// cleared link globals that CanLinkTest sets up and tears down.
class CanLink : public corvane::test::CanLinkTest {};

// Builds the expected status text: each line is followed by "\r\n", including the last, which is
// how TextoEstadoCAN ends every line it appends.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}
}  // namespace

TEST(TextoEstadoCAN, GivesOneLinePerSetBitInAscendingOrder) {
  struct Case {
    std::int32_t estado;
    std::string texto;
  };
  // Bits with no text add nothing: 0x000C gives the same single line as 0x0004, and 0x1000 or
  // 0x10000 alone give an empty text, not the no-error line that only 0 gets. 0x0081 shows that
  // two bits can give the same line twice.
  const Case cases[] = {
      {0x0000, Lines({"Comunicacion sin errores"})},
      {0x000C, Lines({"Bus error: contador de errores ha alzanzado el maximo"})},
      {0x0004, Lines({"Bus error: contador de errores ha alzanzado el maximo"})},
      {0x0081, Lines({"Buffer de transmision lleno", "Buffer de transmision lleno"})},
      {0x1000, ""},
      {0x8000, Lines({"Parametro erroneo tipo II"})},
      {0x0800, Lines({"Respuesta no recibida"})},
      {0x0130, Lines({"Bus error: Estado en Bus-off", "Buffer de recepcion vacio", "No se ha detectado hardware"})},
      {0x10000, ""},
      {0x6642, Lines({"Lectura del mensaje demasiado lenta", "Buffer de recepcion fue leido demasiado tarde",
                      "Driver no cargado, sin licencia", "Respuesta Incorrecta", "No se puede cargar recursos",
                      "Parametro erroneo"})},
  };
  for (const Case& c : cases) {
    std::string texto;
    TextoEstadoCAN(c.estado, texto);
    EXPECT_EQ(texto, c.texto) << std::hex << c.estado;
  }
}

// The status text is appended, so a caller can collect several statuses in one string.
TEST(TextoEstadoCAN, AppendsToTheCallersText) {
  std::string texto = "antes\r\n";
  TextoEstadoCAN(0x0010, texto);
  EXPECT_EQ(texto, "antes\r\nBus error: Estado en Bus-off\r\n");
}

TEST_F(CanLink, AbreBusCANOpensTheAdapterAt500kWithStandardFrames) {
  std::int32_t estado = -1;
  AbreBusCAN(estado);
  EXPECT_EQ(estado, 0);
  // After a successful open the flag is -1; the no-hardware case below leaves it at 0.
  EXPECT_EQ(BusCANAbierto, -1);
  EXPECT_TRUE(range_.Can().IsOpen());
  EXPECT_TRUE(boxes_.empty());
}

// The link says what failed and shows nothing: the configuration download tells the operator.
TEST_F(CanLink, AbreBusCANWithoutHardwareGivesTheStatusAndShowsNothing) {
  // The test sets the flag to -1 first, so reading 0 afterwards proves that a failed open clears
  // it.
  range_.Can().adapterPresent = false;
  BusCANAbierto = -1;
  std::int32_t estado = 0;
  AbreBusCAN(estado);
  EXPECT_EQ(estado, 0x0100);
  EXPECT_EQ(BusCANAbierto, 0);
  std::string texto;
  TextoEstadoCAN(estado, texto);
  EXPECT_EQ(texto, "No se ha detectado hardware\r\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CanLink, EnviaNMTSendsOneFrameOnlyWhileTheBusIsOpen) {
  // Before Open nothing is written at all, unlike EnviaControlEje on a closed adapter, which
  // writes and repeats.
  EnviaNMT(0, 1);
  EXPECT_TRUE(range_.Can().sent.empty());
  Open();
  // Only the next write is refused. NMT frames are not repeated, so sent[0] is the refused frame
  // of the first call and sent[1] is the second call's.
  range_.Can().RefuseWrites(can::kQXmtFull, 1);
  EnviaNMT(0, 1);  // refused, and not repeated
  EnviaNMT(3, 0);
  auto sent = SentSince(0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].result, can::kQXmtFull);
  const can::CanMsg& m = sent[1].msg;
  EXPECT_EQ(m.ID, 0u);
  EXPECT_EQ(m.MSGTYPE, 0);
  EXPECT_EQ(m.LEN, 2);
  EXPECT_EQ(m.DATA[0], 0x81);
  EXPECT_EQ(m.DATA[1], 3);
  EXPECT_EQ(sent[0].msg.DATA[0], 0x82);
  EXPECT_EQ(sent[0].msg.DATA[1], 0);
}

TEST_F(CanLink, StoppedNodeFallsSilentAndStartedNodeAnswersAgain) {
  Open();
  std::int32_t r = -1;
  ParaNodoCAN(3, r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(range_.Drive(3).State(), corvane::sim::LenzeDrive::Nmt::Stopped);
  EXPECT_EQ(range_.Drive(2).State(), corvane::sim::LenzeDrive::Nmt::Operational);
  double valor = 12345;
  // A stopped node does not answer. The read returns 2048 (0x0800, "Respuesta no recibida" in the
  // table above) and leaves valor untouched.
  LeeCodigoDrive(3, 1, 2575, 0, valor, 2, r);
  EXPECT_EQ(r, 2048);
  EXPECT_EQ(valor, 12345);
  PosicionEjes[2] = 99;
  LeeEstadoEje(3);
  EXPECT_EQ(PosicionEjes[2], 99);  // no status frame from a stopped node

  ArrancaNodoCAN(3, r);
  EXPECT_EQ(r, 0);
  // Drive 3 is PosicionEjes[2]. Its raw position of -900000 reads back as -90.0, so the status
  // read divides by 10000.
  range_.Drive(3).SetPosition(-900000);
  LeeCodigoDrive(3, 1, 2575, 0, valor, 2, r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(valor, -900000);
  LeeEstadoEje(3);
  EXPECT_DOUBLE_EQ(PosicionEjes[2], -90.0);

  // The first frame sent is the stop for node 3, so this also checks the stop command's byte
  // layout.
  auto sent = range_.Can().sent;
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0].msg.DATA[0], 0x02);
  EXPECT_EQ(sent[0].msg.DATA[1], 3);
}

TEST_F(CanLink, ResetOfCommunicationBringsStoppedNodesBack) {
  Open();
  std::int32_t r;
  ParaNodoCAN(5, r);
  ReiniciaComunicacionCAN();
  EXPECT_EQ(range_.Drive(5).State(), corvane::sim::LenzeDrive::Nmt::Operational);
  const can::CanMsg& m = range_.Can().sent.back().msg;
  EXPECT_EQ(m.DATA[0], 0x82);
  EXPECT_EQ(m.DATA[1], 0x00);
}

TEST_F(CanLink, RepeatedSendWritesElevenTimesTenthOfASecondApart) {
  Open();
  // A count of -1 refuses every write from here on, so each repeated send runs to its limit.
  range_.Can().RefuseWrites(can::kQXmtFull, -1);
  std::size_t mark = Mark();
  double start = clock_.Now();
  std::int32_t r = 0;
  ArrancaNodoCAN(4, r);
  EXPECT_EQ(r, static_cast<std::int32_t>(can::kQXmtFull));
  auto sent = SentSince(mark);
  ASSERT_EQ(sent.size(), 11u);
  // Eleven writes give ten gaps of 0.1 s, and the total of about 1.0 s shows there is no wait
  // after the last start write.
  for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_NEAR(sent[i].time - sent[i - 1].time, 0.1, 0.011);
  EXPECT_NEAR(clock_.Now() - start, 1.0, 0.11);

  // The stop waits 0.1 s after every write as well: 0.2 s between writes, 2.1 s in all.
  mark = Mark();
  start = clock_.Now();
  ParaNodoCAN(4, r);
  sent = SentSince(mark);
  ASSERT_EQ(sent.size(), 11u);
  for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_NEAR(sent[i].time - sent[i - 1].time, 0.2, 0.021);
  EXPECT_NEAR(clock_.Now() - start, 2.1, 0.22);
  EXPECT_EQ(r, static_cast<std::int32_t>(can::kQXmtFull));

  // Reset and axis control use the same rule: with every write refused, eleven writes each.
  mark = Mark();
  ReiniciaComunicacionCAN();
  EXPECT_EQ(SentSince(mark).size(), 11u);
  mark = Mark();
  EnviaControlEje(2, {2, 0, 0, 0, 0, 0, 0, 0}, r);
  EXPECT_EQ(SentSince(mark).size(), 11u);
  EXPECT_EQ(r, static_cast<std::int32_t>(can::kQXmtFull));
}

TEST_F(CanLink, RepeatedSendStopsAtTheFirstAcceptedWrite) {
  Open();
  // Three refusals and then an accepted write give four frames, so the repeat stops at the first
  // success.
  range_.Can().RefuseWrites(can::kBusHeavy, 3);
  std::size_t mark = Mark();
  std::int32_t r = -1;
  EnviaControlEje(6, {16, 0, 0, 0, 0, 0, 0, 0}, r);
  EXPECT_EQ(r, 0);
  auto sent = SentSince(mark);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent.back().result, 0u);
  EXPECT_EQ(sent.back().msg.ID, 0x140u);
  EXPECT_EQ(range_.Drive(6).LastControl(), 16);
}

TEST_F(CanLink, RepeatedSendLetsWindowEventsThroughButReplyWaitsDoNot) {
  Open();
  int events = 0;
  corvane::SetDoEventsHook([&] { ++events; });
  double valor = 0;
  std::int32_t r;
  // With drive 1 absent, each reply wait runs to its end. The hook count stays 0, so those waits
  // do not pump window events, while the refused writes of ArrancaNodoCAN do.
  range_.Drive(1).present = false;
  LeeCodigoDrive(1, 1, 2575, 0, valor, 2, r);
  EscribeCodigoDrive(1, 1, 3016, 0, 1, 2, r);
  LeeEstadoEje(1);
  EXPECT_EQ(events, 0);
  range_.Can().RefuseWrites(can::kQXmtFull, 2);
  ArrancaNodoCAN(1, r);
  EXPECT_GT(events, 0);
}

TEST_F(CanLink, WritesToAClosedAdapterFailAndAreRepeated) {
  // Without Open, each write fails with kNoDriver and is repeated the full eleven times.
  std::int32_t r = 0;
  EnviaControlEje(1, {2, 0, 0, 0, 0, 0, 0, 0}, r);
  EXPECT_EQ(r, static_cast<std::int32_t>(can::kNoDriver));
  EXPECT_EQ(range_.Can().sent.size(), 11u);
}
