// Whether the instruments answer: the presence test, the waits for a switched-off controller or
// analyzer and for a faulty CAN bus, each ending when the instrument answers, on Cancel, on STOP
// or after its attempts, with the messages the operator sees.
#include <algorithm>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"
#include "platform/text/vbtext.h"
#include "tests/acquisition/instrumentos.h"

namespace forms = corvane::forms;

namespace {

class Presencia : public corvane::test::Instrumentos {
 protected:
  Presencia() {
    using Model = corvane::sim::Range::AnalyzerModel;
    TipoPosicionador = corvane::config::Controlador::ORBIT;
    range_.AddController(corvane::sim::Range::ControllerModel::Orbit, corvane::test::kControlador);
    range_.AddAnalyzer(Model::Zva, corvane::test::kAnalizador);
  }
};

}  // namespace

TEST_F(Presencia, PresentAbsentAndAStaleErrorCode) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  const corvane::acquisition::Espera& espera = corvane::acquisition::EsperaDeLaCorrida();
  EXPECT_TRUE(ExisteEquipoGPIB(4, espera));
  EXPECT_FALSE(ExisteEquipoGPIB(9, espera));
  EXPECT_FALSE(ExisteEquipoGPIB(40, espera));  // no such address on the bus
  range_.Gpib().SetFault(corvane::test::kControlador, Fault::BusError);
  EXPECT_FALSE(ExisteEquipoGPIB(4, espera));
  range_.Gpib().SetFault(corvane::test::kControlador, Fault::None);
  // A read that timed out leaves its code behind; a clear that goes through is still an answer.
  int ud = ibdev(0, corvane::test::kAnalizador, 0, 13, 1, 0);
  std::string campo(10, ' ');
  ibrd(ud, campo);
  ASSERT_EQ(iberr, corvane::gpib::EABO);
  EXPECT_TRUE(ExisteEquipoGPIB(16, espera));
  EXPECT_TRUE(cajas_.empty());
}

TEST_F(Presencia, ControllerOnAtTheFirstAttempt) {
  conect_ = "antes";
  double inicio = clock_.Now();
  ASSERT_TRUE(CompruebaPosicionador());
  EXPECT_EQ(pitidos_, 0);
  EXPECT_TRUE(cajas_.empty());
  EXPECT_EQ(conect_, "Conexión establecida");
  EXPECT_NEAR(clock_.Now() - inicio, 1.0, 0.01);  // the test's 0.5 s and the 0.5 s pause
  EXPECT_GE(DispositivoControlador, 0);
  // Resuming a run: the box keeps its text and the pause is skipped.
  conect_ = "antes";
  RecuperandoAdquisicion = true;
  inicio = clock_.Now();
  ASSERT_TRUE(CompruebaPosicionador());
  EXPECT_EQ(conect_, "antes");
  EXPECT_NEAR(clock_.Now() - inicio, 0.5, 0.01);
}

TEST_F(Presencia, ControllerSwitchedOnAfterTheSecondBox) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  range_.Gpib().SetFault(corvane::test::kControlador, Fault::Absent);
  forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
    cajas_.push_back(r);
    if (cajas_.size() == 2) range_.Gpib().SetFault(corvane::test::kControlador, Fault::None);
    return static_cast<int>(forms::vbOK);
  });
  ASSERT_TRUE(CompruebaPosicionador());
  EXPECT_EQ(pitidos_, 2);
  ASSERT_EQ(cajas_.size(), 2u);
  EXPECT_EQ(cajas_[0].prompt, "Please switch on the controller and press Aceptar.");
  EXPECT_EQ(cajas_[0].title, TituloAplicacion);
  EXPECT_EQ(cajas_[0].Icon(), forms::vbExclamation);
  EXPECT_EQ(conect_, "Conexión establecida");
  EXPECT_FALSE(AdquisicionAbortada);
}

TEST_F(Presencia, SwitchedOffInstrumentEndsOnCancelOnStopAndAfterItsAttempts) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using corvane::text::kCrLf;
  struct Caso {
    const char* nombre;
    bool analizador;
    int final;  // 0 cancel, 1 STOP, 2 attempts run out
  };
  const Caso casos[] = {{"controller cancel", false, 0}, {"controller STOP", false, 1}, {"controller bound", false, 2},
                        {"analyzer cancel", true, 0},    {"analyzer STOP", true, 1},    {"analyzer bound", true, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    range_.Gpib().SetFault(c.analizador ? corvane::test::kAnalizador : corvane::test::kControlador, Fault::Absent);
    AdquisicionAbortada = false;
    ParadaSolicitada = false;
    cajas_.clear();
    pitidos_ = 0;
    stopTrasCaja_ = c.final == 1;
    if (c.final == 0) respuestas_ = {forms::vbCancel};
    bool respondio = c.analizador ? ConectaAnalizador() : CompruebaPosicionador();
    EXPECT_FALSE(respondio);
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(conect_, c.analizador ? "Error en la conexión del analizador" : "Error en la conexión del posicionador");
    const std::string aviso = c.analizador ? "Please switch on the analyzer and press Aceptar."
                                           : "Please switch on the controller and press Aceptar.";
    if (c.final == 2) {
      ASSERT_EQ(cajas_.size(), static_cast<std::size_t>(kIntentosConexion) + 1);
      EXPECT_EQ(cajas_.back().prompt, (c.analizador ? kMensajeAnalizador : kMensajeBusGPIB) + kCrLf +
                                          "Tiempo de espera agotado" + kCrLf + "Transferencia GPIB interrumpida" + kCrLf);
      EXPECT_EQ(cajas_.back().Icon(), forms::vbCritical);
    } else {
      ASSERT_EQ(cajas_.size(), 1u);
    }
    EXPECT_EQ(cajas_[0].prompt, aviso);
    range_.Gpib().SetFault(c.analizador ? corvane::test::kAnalizador : corvane::test::kControlador, Fault::None);
    stopTrasCaja_ = false;
  }
}

TEST_F(Presencia, AnalyzerConnectionPollsOnceAndPausesBeforeTheClear) {
  double inicio = clock_.Now();
  ASSERT_TRUE(ConectaAnalizador());
  EXPECT_GE(DispositivoAnalizador, 0);
  EXPECT_EQ(conect_, "Conexión establecida");
  EXPECT_NEAR(clock_.Now() - inicio, 1.0, 0.01);
  EXPECT_TRUE(range_.TheAnalyzer()->received.empty());
}

// An analyzer that takes the device clear but answers no serial poll has stopped answering (a run
// resumed after it fell silent): one box says so, and it is asked nothing more, who it is included.
TEST_F(Presencia, AnalyzerThatAnswersNoPollIsSaidNotToAnswer) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  ModeloAnalizador = corvane::config::Analizador::ZVA;
  range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::TimeOut);
  EXPECT_FALSE(ConectaAnalizador());
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "The analyzer at GPIB address 16 does not answer." + corvane::text::kCrLf +
                                  "The acquisition has been stopped before anything moved.");
  EXPECT_EQ(cajas_[0].Icon(), forms::vbCritical);
  EXPECT_EQ(cajas_[0].title, TituloAplicacion);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_EQ(DispositivoAnalizador, -1);
  EXPECT_TRUE(range_.TheAnalyzer()->received.empty());
}

// An analyzer that takes the connection's clear and poll and then falls silent, before its first
// query is answered: both queries time out and so does a poll, so it is said not to answer, as a
// run says it of an analyzer that falls silent later. It is not taken for an instrument of another
// kind (that box is for one that answers, with something else).
TEST_F(Presencia, AnalyzerSilentFromItsFirstQueryIsSaidNotToAnswer) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  RutaLimites = "C:\\CORVANE\\LIMITES.LIM";
  for (corvane::config::Analizador modelo : {corvane::config::Analizador::PNA, corvane::config::Analizador::HP8510}) {
    ModeloAnalizador = modelo;
    AdquisicionAbortada = false;
    cajas_.clear();
    range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::None);
    // The presence test's clear and release, the connection's poll and clear: then silence.
    range_.Gpib().SetFaultAfter(corvane::test::kAnalizador, Fault::TimeOut, 4);
    EXPECT_FALSE(ConectaAnalizador());
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, "The analyzer at GPIB address 16 does not answer." + corvane::text::kCrLf +
                                    "The acquisition has been stopped before anything moved.");
    EXPECT_EQ(cajas_[0].Icon(), forms::vbCritical);
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(DispositivoAnalizador, -1);
  }
  range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::None);
}

// ---------------------------------------------------------------------------------------------
// Which analyzer answers

// The identities as the four instruments give them: the 8510 and the 8530 to "OUTPIDEN;" (they
// know no "*IDN?"), the ZVA and the PNA to "*IDN?" (they know no "OUTPIDEN"), and what of them names
// the model.
TEST(Identificacion, ModelOfAnIdentity) {
  using corvane::config::Analizador;
  struct Caso {
    const char* respuesta;
    Analizador modelo;
  } casos[] = {
      {"HP8510C.07.14: Aug 26 1998", Analizador::HP8510},
      {"HP8510B.05.12", Analizador::HP8510},
      {"  hp8530a.01.63\r\n", Analizador::HP8530},
      {"Rohde&Schwarz,ZVA24-4Port,1145.1110k24/100123,3.60", Analizador::ZVA},
      {"ROHDE&SCHWARZ,ZVA67-4Port,1145.1110K67/101234,4.10", Analizador::ZVA},
      {"Agilent Technologies,E8362B,MY43021076,A.07.50.67", Analizador::PNA},
      {"Keysight Technologies,N5247B,MY12345678,A.13.80.06", Analizador::PNA},
      {"Agilent Technologies,E8358A,US40170102,A.04.00", Analizador::PNA},
      // A serial number or a firmware that holds "8510" names no 8510; other instruments of the
      // same makers are none of the four.
      {"Agilent Technologies,N5230C,MY48510123,A.09.42", Analizador::PNA},
      {"Rohde&Schwarz,ZVB8-4Port,1145.1010k08/100321,3.10", Analizador::Ninguno},
      {"Agilent Technologies,E5071C,MY46108510,B.13.10", Analizador::Ninguno},
      {"Rohde&Schwarz,E8362B,1,1", Analizador::Ninguno},
      {"ORBIT/FR AL-4146", Analizador::Ninguno},
      {"HP8720D", Analizador::Ninguno},
      {"", Analizador::Ninguno},
  };
  using corvane::acquisition::AnalizadorDe;
  for (const Caso& c : casos) EXPECT_EQ(corvane::acquisition::ModeloIdentificado(c.respuesta), c.modelo) << c.respuesta;
  EXPECT_EQ(AnalizadorDe(Analizador::HP8510).ConsultaIdentificacion(), "OUTPIDEN;");
  EXPECT_EQ(AnalizadorDe(Analizador::HP8530).ConsultaIdentificacion(), "OUTPIDEN;");
  EXPECT_EQ(AnalizadorDe(Analizador::ZVA).ConsultaIdentificacion(), "*IDN?");
  EXPECT_EQ(AnalizadorDe(Analizador::PNA).ConsultaIdentificacion(), "*IDN?");
  EXPECT_EQ(AnalizadorDe(Analizador::Ninguno).ConsultaIdentificacion(), "");
}

// Every model the limits file may name against every model that may stand at the address. The
// analyzer is asked with the named model's query; a model of the other family refuses it, as the
// real one does, and is asked again with its own family's. The named model goes on with no box;
// any other is refused with one box that says which model answered and which the limits name, and
// nothing more is sent to it. An unanswered query holds the run 3 s at most.
TEST_F(Presencia, TheAnalyzerThatAnswersIsTheModelTheLimitsName) {
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::config::Analizador;
  using corvane::text::kCrLf;
  struct Modelo {
    Model sim;
    Analizador limites;
    const char* con;  // the model with its article
    const char* consulta;
    const char* identidad;
    bool scpi;
  };
  const Modelo modelos[] = {
      {Model::Hp8510, Analizador::HP8510, "an 8510", "OUTPIDEN;", "HP8510C.07.14: Aug 26 1998", false},
      {Model::Hp8530, Analizador::HP8530, "an 8530", "OUTPIDEN;", "HP8530A.01.63", false},
      {Model::Zva, Analizador::ZVA, "a ZVA", "*IDN?", "Rohde&Schwarz,ZVA24-4Port,1145.1110k24/100123,3.60", true},
      {Model::Pna, Analizador::PNA, "a PNA", "*IDN?", "Agilent Technologies,E8362B,MY43021076,A.07.50.67", true}};
  RutaLimites = "C:\\CORVANE\\LIMITES.LIM";
  for (const Modelo& nombrado : modelos)
    for (const Modelo& responde : modelos) {
      SCOPED_TRACE(std::string("limits ") + nombrado.con + ", " + responde.con + " at the address");
      corvane::sim::Analyzer& a = range_.AddAnalyzer(responde.sim, corvane::test::kAnalizador);
      ModeloAnalizador = nombrado.limites;
      AdquisicionAbortada = false;
      cajas_.clear();
      const double inicio = clock_.Now();
      const bool mismo = &nombrado == &responde;
      EXPECT_EQ(ConectaAnalizador(), mismo);
      EXPECT_EQ(AdquisicionAbortada, !mismo);
      std::vector<std::string> enviados = {nombrado.consulta};
      if (nombrado.scpi != responde.scpi) enviados.push_back(responde.consulta);
      EXPECT_COMANDOS(a.received, enviados);
      const std::vector<corvane::sim::Refusal> rechazos = range_.TakeRefusals();
      if (nombrado.scpi == responde.scpi) {
        EXPECT_TRUE(rechazos.empty());
        EXPECT_NEAR(clock_.Now() - inicio, 1.0, 0.1);
      } else {
        ASSERT_EQ(rechazos.size(), 1u);
        EXPECT_EQ(rechazos[0].command, responde.scpi ? "OUTPIDEN" : "*IDN?");
        EXPECT_EQ(rechazos[0].reason, "not a command of the " + std::string(responde.con).substr(responde.scpi ? 2 : 3));
        EXPECT_NEAR(clock_.Now() - inicio, 1.0 + 3.0, 0.1);
      }
      if (mismo) {
        EXPECT_TRUE(cajas_.empty());
        continue;
      }
      ASSERT_EQ(cajas_.size(), 1u);
      EXPECT_EQ(cajas_[0].prompt, "The analyzer at GPIB address 16 is " + std::string(responde.con) + ": it answered \"" +
                                      responde.identidad + "\" to \"" + responde.consulta + "\"." + kCrLf +
                                      "The limits file names " + nombrado.con + ":" + kCrLf + "C:\\CORVANE\\LIMITES.LIM" +
                                      kCrLf + "The acquisition has been stopped before anything moved.");
      EXPECT_EQ(cajas_[0].Icon(), forms::vbCritical);
      EXPECT_EQ(cajas_[0].title, TituloAplicacion);
    }

  // An instrument of another kind at the address: an identity the run cannot drive, and nothing
  // that answers either query.
  corvane::sim::Analyzer& zvb = range_.AddAnalyzer(Model::Zva, corvane::test::kAnalizador);
  zvb.spoilReply = [](const std::string&) { return std::string("Rohde&Schwarz,ZVB8-4Port,1145.1010k08/100321,3.10\n"); };
  ModeloAnalizador = Analizador::ZVA;
  cajas_.clear();
  EXPECT_FALSE(ConectaAnalizador());
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "The instrument at GPIB address 16 answered \"Rohde&Schwarz,ZVB8-4Port,1145.1010k08/100321,3.10\""
                              " to \"*IDN?\": it is none of the analyzers corvane drives (8510, 8530, ZVA, PNA)." + kCrLf +
                              "The limits file names a ZVA:" + kCrLf + "C:\\CORVANE\\LIMITES.LIM" + kCrLf +
                              "The acquisition has been stopped before anything moved.");
  range_.AddController(corvane::sim::Range::ControllerModel::Orbit, corvane::test::kAnalizador);
  ModeloAnalizador = Analizador::HP8510;
  cajas_.clear();
  EXPECT_FALSE(ConectaAnalizador());
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "The instrument at GPIB address 16 answers neither \"OUTPIDEN;\" (8510, 8530) nor \"*IDN?\" "
                              "(ZVA, PNA): it does not identify itself as any of the analyzers corvane drives." + kCrLf +
                              "The limits file names an 8510:" + kCrLf + "C:\\CORVANE\\LIMITES.LIM" + kCrLf +
                              "The acquisition has been stopped before anything moved.");
  EXPECT_EQ(range_.TakeRefusals().size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// LENZE drives: the CAN bus

namespace {

class BusCAN : public corvane::test::Instrumentos {
 protected:
  BusCAN() {
    TipoPosicionador = corvane::config::Controlador::LENZE;
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    EXPECT_EQ(estado, 0);
  }
  std::size_t Reinicios(std::size_t desde) {
    const auto& s = range_.Can().sent;
    return static_cast<std::size_t>(std::count_if(s.begin() + static_cast<long>(desde), s.end(), [](const auto& e) {
      return e.msg.ID == 0 && e.msg.DATA[0] == 0x82 && e.msg.DATA[1] == 0;
    }));
  }
};

}  // namespace

TEST_F(BusCAN, HealthyBusAnswersAtOnce) {
  conect_ = "antes";
  double inicio = clock_.Now();
  EXPECT_TRUE(CompruebaPosicionador());
  EXPECT_EQ(conect_, "antes");
  EXPECT_EQ(clock_.Now(), inicio);
}

TEST_F(BusCAN, PassingFaultIsClearedByResettingTheNodes) {
  range_.Can().SetBusError(corvane::can::kBusHeavy, true);
  std::size_t marca = range_.Can().sent.size();
  EXPECT_TRUE(CompruebaPosicionador());
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "Bus error: contador de errores ha alzanzado el maximo" + corvane::text::kCrLf +
                                  "ERROR CHECKIN BUS STATE, please check the equipment and press Aceptar.");
  EXPECT_EQ(conect_, "Error en el bus CAN");
  EXPECT_EQ(Reinicios(marca), 2u);
  EXPECT_FALSE(AdquisicionAbortada);
}

// A bus-off adapter refuses every frame, the resets of the nodes included: the check opens it
// afresh, which ends a passing bus-off, and the bus answers after one box.
TEST_F(BusCAN, PassingBusOffIsClearedByResettingTheAdapter) {
  range_.Can().SetBusError(corvane::can::kBusOff, true);
  std::size_t marca = range_.Can().sent.size();
  EXPECT_TRUE(CompruebaPosicionador());
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "Bus error: Estado en Bus-off" + corvane::text::kCrLf +
                                  "ERROR CHECKIN BUS STATE, please check the equipment and press Aceptar.");
  EXPECT_TRUE(range_.Can().IsOpen());
  const auto& s = range_.Can().sent;
  ASSERT_EQ(Reinicios(marca), 2u);
  EXPECT_TRUE(std::all_of(s.begin() + static_cast<long>(marca), s.end(), [](const auto& e) { return e.result == 0; }));
  EXPECT_FALSE(AdquisicionAbortada);
}

TEST_F(BusCAN, LastingFaultEndsOnCancelOnStopAndAfterItsAttempts) {
  range_.Can().SetBusError(corvane::can::kBusOff, false);
  EXPECT_FALSE(CompruebaPosicionador());
  ASSERT_EQ(cajas_.size(), static_cast<std::size_t>(kIntentosConexion) + 1);
  EXPECT_EQ(cajas_.back().prompt, kMensajeBusCAN + corvane::text::kCrLf + "Bus error: Estado en Bus-off" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
  for (bool stop : {false, true}) {
    cajas_.clear();
    AdquisicionAbortada = false;
    ParadaSolicitada = false;
    stopTrasCaja_ = stop;
    if (!stop) respuestas_ = {forms::vbCancel};
    EXPECT_FALSE(CompruebaPosicionador());
    EXPECT_EQ(cajas_.size(), 1u);
    EXPECT_TRUE(AdquisicionAbortada);
  }
}

TEST_F(BusCAN, AdapterClosedByATimeOutIsOpenedAgain) {
  CAN_Close();
  EXPECT_TRUE(CompruebaPosicionador());
  EXPECT_TRUE(range_.Can().IsOpen());
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "Driver no cargado, sin licencia" + corvane::text::kCrLf +
                                  "ERROR CHECKIN BUS STATE, please check the equipment and press Aceptar.");
}

TEST_F(BusCAN, DrivesInUseAreStartedOneSecondApart) {
  LimitesAdq.programador = corvane::test::Numeros({1, 0, 3, 0, 0, 0});
  std::size_t marca = range_.Can().sent.size();
  InicializaControladores();
  EXPECT_EQ(conect_, "Todos los controladores han sido inicializados correctamente");
  // Control byte 16 to node 1, device command 42 to node 1, then the same to node 3.
  std::vector<std::pair<std::uint32_t, int>> enviados;
  std::vector<double> instantes;
  const auto& s = range_.Can().sent;
  for (std::size_t k = marca; k < s.size(); ++k) {
    const auto& m = s[k].msg;
    if (m.ID == IdControlEje(1) || m.ID == IdControlEje(3)) {
      enviados.emplace_back(m.ID, m.DATA[0]);
      instantes.push_back(s[k].time);
    } else if ((m.ID == 0x601 || m.ID == 0x603) && m.DATA[0] == 0x23) {
      enviados.emplace_back(m.ID, static_cast<int>(m.DATA[4]));
      instantes.push_back(s[k].time);
    }
  }
  ASSERT_EQ(enviados.size(), 4u);
  EXPECT_EQ(enviados[0], std::make_pair(IdControlEje(1), 16));
  EXPECT_EQ(enviados[1], std::make_pair(std::uint32_t{0x601}, 42));
  EXPECT_EQ(enviados[2], std::make_pair(IdControlEje(3), 16));
  EXPECT_EQ(enviados[3], std::make_pair(std::uint32_t{0x603}, 42));
  EXPECT_NEAR(instantes[2] - instantes[1], 1.0, 0.02);
  EXPECT_EQ(range_.Drive(1).Code(2), 42);
}

TEST_F(BusCAN, DriveThatRefusesItsStartAbandonsTheRun) {
  LimitesAdq.programador = corvane::test::Numeros({1, 0, 0, 0, 0, 0});
  range_.Drive(1).RefuseCode(2);
  InicializaControladores();
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusCAN + corvane::text::kCrLf + "El accionamiento 1 rechaza la orden 42" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_NE(conect_, "Todos los controladores han sido inicializados correctamente");
}
