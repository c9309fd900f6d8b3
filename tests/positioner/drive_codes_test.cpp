// Drive-code reads and writes in the four formats, direction modes and control frames, against
// the simulated drives, and the reply rules against a scripted adapter.
#include "tests/positioner/can_fixture.h"

namespace can = corvane::can;

namespace {

// Adds nothing to the link fixture; each test opens the bus itself except the scripted-bus test,
// which installs its own backend instead.
class DriveCodes : public corvane::test::CanLinkTest {};

// Rebuilds the 32-bit value of a request from bytes 4 to 7, low byte first; for example, bytes 10
// 27 00 00 give 10000.
std::uint32_t Wire(const can::CanMsg& m) {
  return m.DATA[4] | (m.DATA[5] << 8) | (m.DATA[6] << 16) | (static_cast<std::uint32_t>(m.DATA[7]) << 24);
}
}  // namespace

TEST_F(DriveCodes, WritesScaleRoundAndRefuseByFormat) {
  Open();
  struct Case {
    int formato;
    double valor;
    bool sent;
    std::uint32_t wire;
  };
  // Formats 0 and 1 multiply by 10000, so 1.5 in format 1 goes out as 15000. Format 0 refuses
  // 32768. Format 1 refuses negatives and 65535.5. Format 2 sends the signed value unscaled and
  // rounds halves to even: 2.5 to 2, 3.5 to 4, -2.5 to -2. Format 3 takes unsigned 32-bit values
  // only, and format 4 is refused outright.
  const Case cases[] = {
      {2, -1, true, 0xFFFFFFFFu},       {0, 32768, false, 0},          {0, 32767, true, 327670000u},
      {1, 1.5, true, 15000},            {0, 0.0768, true, 768},        {0, -3.2768, true, static_cast<std::uint32_t>(-32768)},
      {1, -0.5, false, 0},              {1, 65535, true, 655350000u},  {1, 65535.5, false, 0},
      {2, 2147483647, true, 0x7FFFFFFF}, {2, 2147483648.0, false, 0},  {2, -2147483648.0, true, 0x80000000u},
      {3, 4294967295.0, true, 0xFFFFFFFF}, {3, -1, false, 0},          {2, 2.5, true, 2},
      {2, 3.5, true, 4},                {2, -2.5, true, static_cast<std::uint32_t>(-2)},
      {4, 1, false, 0},
  };
  for (const Case& c : cases) {
    std::size_t mark = Mark();
    std::int32_t r = 77;
    EscribeCodigoDrive(2, 1, 3003, 0, c.valor, static_cast<std::int16_t>(c.formato), r);
    auto sent = SentSince(mark);
    SCOPED_TRACE(testing::Message() << "format " << c.formato << " value " << c.valor);
    // A refused value sends no frame and leaves r as it was, so the 77 survives.
    if (!c.sent) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(r, 77);
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(r, 0);
    const can::CanMsg& m = sent[0].msg;
    // A channel 1 request goes to 0x600 plus the node, and 0x23 is the CANopen command for a
    // four-byte write.
    EXPECT_EQ(m.ID, 0x602u);
    EXPECT_EQ(m.LEN, 8);
    EXPECT_EQ(m.DATA[0], 0x23);
    EXPECT_EQ(Wire(m), c.wire);
    EXPECT_EQ(static_cast<std::uint32_t>(range_.Drive(2).Code(3003)), c.wire);
  }
}

TEST_F(DriveCodes, CodesBecomeIndexesLowByteFirst) {
  Open();
  double v;
  std::int32_t r;
  std::size_t mark = Mark();
  LeeCodigoDrive(1, 1, 2575, 0, v, 2, r);
  EscribeModoGiroDrive(1, 1, 15, 2, r);
  auto sent = SentSince(mark);
  ASSERT_EQ(sent.size(), 2u);
  // A code maps to index 0x5FFF minus the code: 24575 - 2575 = 22000 = 0x55F0, sent as F0 then 55.
  // 0x40 is a read request.
  EXPECT_EQ(sent[0].msg.DATA[0], 0x40);
  EXPECT_EQ(sent[0].msg.DATA[1], 0xF0);
  EXPECT_EQ(sent[0].msg.DATA[2], 0x55);
  // The direction mode goes out as a two-byte write (0x2B) to code 4710, that is index 0x4D99,
  // with the profile, 2, as subindex.
  EXPECT_EQ(sent[1].msg.DATA[0], 0x2B);
  EXPECT_EQ(sent[1].msg.DATA[1], 0x99);
  EXPECT_EQ(sent[1].msg.DATA[2], 0x4D);
  EXPECT_EQ(sent[1].msg.DATA[3], 2);
  EXPECT_EQ(Wire(sent[1].msg), 15u);
  EXPECT_EQ(range_.Drive(1).Code(4710, 2), 15);
}

TEST_F(DriveCodes, ReadsGiveTheValueInEachFormat) {
  Open();
  std::int32_t r;
  EscribeCodigoDrive(4, 1, 3000, 0, -1, 2, r);  // all bits set in the drive
  struct Case {
    int formato;
    double valor;
  };
  // With every bit set, format 0 reads the value signed and divides by 10000, giving -0.0001.
  // Format 1 reads it unsigned and divides by 10000. Format 2 reads it signed and format 3
  // unsigned, both unscaled.
  const Case cases[] = {{0, -0.0001}, {1, 429496.7295}, {2, -1}, {3, 4294967295.0}};
  for (const Case& c : cases) {
    double v = 0;
    r = 5;
    LeeCodigoDrive(4, 1, 3000, 0, v, static_cast<std::int16_t>(c.formato), r);
    EXPECT_EQ(r, 0);
    EXPECT_DOUBLE_EQ(v, c.valor) << c.formato;
  }
  double v = 8;
  LeeCodigoDrive(4, 1, 3000, 0, v, 7, r);  // no format accepts the reply
  // An unknown format is reported as 2048 and leaves v untouched.
  EXPECT_EQ(r, 2048);
  EXPECT_EQ(v, 8);
}

TEST_F(DriveCodes, SecondChannelUsesItsOwnIdentifiers) {
  Open();
  std::int32_t r = -1;
  std::size_t mark = Mark();
  EscribeCodigoDrive(5, 2, 2620, 0, 600000, 2, r);
  EXPECT_EQ(r, 0);
  // Channel 2 requests use 0x640 plus the node, so node 5 gives 0x645.
  EXPECT_EQ(SentSince(mark)[0].msg.ID, 0x645u);
  double v = 0;
  LeeCodigoDrive(5, 2, 2620, 0, v, 2, r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(v, 600000);
}

TEST_F(DriveCodes, RefusedWriteEndsAtOnceUnansweredOnesAfterAFifthOfASecond) {
  Open();
  range_.Drive(3).RefuseCode(2701);
  std::int32_t r = 0;
  double start = clock_.Now();
  EscribeCodigoDrive(3, 1, 2701, 1, 900000, 2, r);
  // A refusal from the drive ends the write at once with 128, well within the 0.2 s wait of an
  // unanswered request.
  EXPECT_EQ(r, 128);
  EXPECT_LT(clock_.Now() - start, 0.05);
  EscribeModoGiroDrive(3, 1, 12, 1, r);  // not a direction mode of this drive
  EXPECT_EQ(r, 128);
  EscribeModoGiroDrive(3, 1, 11, 1, r);
  EXPECT_EQ(r, 0);

  range_.Drive(3).present = false;
  r = 99;
  start = clock_.Now();
  EscribeCodigoDrive(3, 1, 3016, 0, 7, 2, r);
  // A write the absent drive never answers counts as accepted once 0.2 s pass; an unanswered read
  // reports 2048 instead.
  EXPECT_EQ(r, 0);
  EXPECT_NEAR(clock_.Now() - start, 0.2, 0.03);
  double v = 4;
  start = clock_.Now();
  LeeCodigoDrive(3, 1, 2575, 0, v, 2, r);
  EXPECT_EQ(r, 2048);
  EXPECT_EQ(v, 4);
  EXPECT_NEAR(clock_.Now() - start, 0.2, 0.03);
  EscribeModoGiroDrive(3, 1, 11, 1, r);
  EXPECT_EQ(r, 0);
}

TEST_F(DriveCodes, RequestRefusedByTheAdapterReturnsItsCodeWithoutWaiting) {
  Open();
  range_.Can().RefuseWrites(can::kBusOff, -1);
  double v = 3;
  std::int32_t r = 0;
  double start = clock_.Now();
  LeeCodigoDrive(1, 1, 2575, 0, v, 2, r);
  // The adapter's code comes back in r and the clock does not move, since no reply is waited for.
  EXPECT_EQ(r, 0x10);
  EXPECT_EQ(v, 3);
  EscribeCodigoDrive(1, 1, 3016, 0, 1, 2, r);
  EXPECT_EQ(r, 0x10);
  EscribeModoGiroDrive(1, 1, 11, 1, r);
  EXPECT_EQ(r, 0x10);
  EXPECT_EQ(clock_.Now(), start);
}

TEST_F(DriveCodes, ReplyRulesOnAScriptedBus) {
  using corvane::test::Frame;
  using corvane::test::ScriptedCan;
  auto owned = std::make_unique<ScriptedCan>();
  ScriptedCan& bus = *owned;
  // The bus is not opened here; the frames queued on the scripted backend are the only replies.
  can::UseBackend(std::move(owned));
  double v = 0;
  std::int32_t r = -1;
  // Frames of other nodes, other kinds and wrong commands are dropped; 0x4B is a reply whatever
  // index it echoes.
  bus.incoming = {Frame(0x582, {0x43, 0, 0, 0, 9, 0, 0, 0}), Frame(0x200, {4, 0, 0, 0, 1, 0, 0, 0}),
                  Frame(0x581, {0x60, 0, 0, 0, 7, 0, 0, 0}), Frame(0x581, {0x4B, 0x12, 0x34, 9, 0xFF, 0xFF, 0xFF, 0xFF})};
  // Only the last frame counts as the reply. The first is node 2's, the second does not come from
  // an answer identifier, and the third is a write acknowledgement. Its 0xFF bytes read as -1 in
  // format 2.
  LeeCodigoDrive(1, 1, 2575, 0, v, 2, r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(v, -1);
  bus.incoming = {Frame(0x581, {0x4F, 0, 0, 0, 0x10, 0x27, 0, 0})};
  // The size bits of 0x4F do not trim the value: bytes 10 27 read as 10000, and format 0 divides
  // that to 1.
  LeeCodigoDrive(1, 1, 2575, 0, v, 0, r);
  EXPECT_EQ(v, 1);
  // A write takes the first 0x60 or 0x80 of its node, whatever came before.
  bus.incoming = {Frame(0x581, {0x43, 0, 0, 0, 0, 0, 0, 0}), Frame(0x582, {0x80}), Frame(0x581, {0x80})};
  EscribeCodigoDrive(1, 1, 3016, 0, 1, 2, r);
  EXPECT_EQ(r, 128);
  // Channel 2 answers come from 0x5C0 plus the node.
  bus.incoming = {Frame(0x5C1, {0x60})};
  r = 5;
  EscribeCodigoDrive(1, 2, 3016, 0, 1, 2, r);
  EXPECT_EQ(r, 0);
  // A drive's frames carry eight bytes: one of another length from the answer identifier is no
  // reply (its value bytes are none), so a read runs into its time-out and a refusal is not taken.
  can::CanMsg corta = Frame(0x581, {0x43, 0, 0, 0, 0x10, 0x27, 0, 0});
  corta.LEN = 5;
  bus.incoming = {corta};
  v = 7;
  LeeCodigoDrive(1, 1, 2575, 0, v, 2, r);
  // The short frame is passed over, so the read waits out its time-out and reports 2048 with v
  // unchanged.
  EXPECT_EQ(r, 2048);
  EXPECT_EQ(v, 7);
  corta = Frame(0x581, {0x80});
  corta.LEN = 1;
  bus.incoming = {corta, Frame(0x581, {0x60, 0, 0, 0, 0, 0, 0, 0})};
  EscribeCodigoDrive(1, 1, 3016, 0, 1, 2, r);
  // The one-byte 0x80 is passed over, so the 0x60 after it makes the write succeed.
  EXPECT_EQ(r, 0);
}

TEST_F(DriveCodes, ControlFramesCarryTheEightBytesToTheirAxis) {
  Open();
  // Axis 1 controls on 0x090 and the others on 0x100 plus 0x10 for each axis after the second, so
  // axis 4 uses 0x120.
  const std::uint32_t ids[] = {0x090, 0x100, 0x110, 0x120, 0x130, 0x140};
  for (int eje = 1; eje <= 6; ++eje) {
    std::size_t mark = Mark();
    std::int32_t r = -1;
    EnviaControlEje(static_cast<std::int16_t>(eje), {0, 4, 0, 0, 0, 0, 0, 9}, r);
    EXPECT_EQ(r, 0);
    auto sent = SentSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg.ID, ids[eje - 1]);
    EXPECT_EQ(sent[0].msg.LEN, 8);
    EXPECT_EQ(sent[0].msg.DATA[1], 4);
    EXPECT_EQ(sent[0].msg.DATA[7], 9);
    EXPECT_EQ(range_.Drive(eje).LastCommand(), 4);
  }
  std::int32_t r = 0;
  std::size_t mark = Mark();
  // There is no seventh axis: the call fails with a non-zero r and sends nothing.
  EnviaControlEje(7, {2, 0, 0, 0, 0, 0, 0, 0}, r);
  EXPECT_NE(r, 0);
  EXPECT_TRUE(SentSince(mark).empty());
}
