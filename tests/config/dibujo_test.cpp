// Each configuration editor drawn by the Qt renderer off screen and saved as a PNG in the build
// folder, loaded with the range template's configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "platform/forms/qt/qt_testing.h"
#include "tests/config/editores_comun.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/dibujo_qt.h"
#include "tests/support/orden_tab.h"

namespace {

class Dibujo : public ::testing::Test {
 protected:
  Dibujo() {
    corvane::test::QtApp();
    host_ = std::make_unique<corvane::forms::qt::QtHost>(argc_, argv_);
    corvane::paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    CargandoDefinicion = 0;
    Principal = EnlacePrincipal{};
    for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"})
      corvane::paths::WriteAll(std::string("C:\\CORVANE\\") + n, corvane::test::Plantilla(n));
    CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU");
    CargaDirector("C:\\CORVANE\\DIRECTOR.DIR");
    CargaLimites("C:\\CORVANE\\LIMITES.LIM");
    CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT");
  }
  ~Dibujo() override {
    host_.reset();
    corvane::forms::ResetForms();
  }
  // Shows the editor, saves its picture and answers it.
  QImage Dibuja(corvane::forms::Form& f, const std::string& nombre) {
    return corvane::test::DibujaVentana(*host_, f, nombre);
  }
  QString Texto(const corvane::forms::Control& c) {
    return static_cast<QLineEdit*>(corvane::forms::qt::Widget(*host_, c))->text();
  }

  corvane::test::TempRange rango_;
  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<corvane::forms::qt::QtHost> host_;
};

// Every text of the window shows whole.
void CompruebaTextos(corvane::forms::qt::QtHost& host, const corvane::forms::Form& f) {
  EXPECT_EQ(corvane::test::ClippedTexts(corvane::forms::qt::Window(host, f)), std::vector<std::string>{}) << f.Name();
}

// The darkest pixel inside a widget's rectangle of the picture: black for text drawn enabled,
// grey for text drawn disabled.
int Oscuro(const QImage& imagen, QWidget* ventana, QWidget* w) {
  QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
  int minimo = 255;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) minimo = std::min(minimo, qGray(imagen.pixel(x, y)));
  return minimo;
}

// The picture holds the whole client area: at least the form's size in pixels (15 twips each)
// less its frame and title bar.
void CompruebaTamano(const QImage& imagen, const corvane::forms::Form& f) {
  ASSERT_FALSE(imagen.isNull());
  EXPECT_GE(imagen.width(), f.Width() / 15 - 20);
  EXPECT_GE(imagen.height(), f.Height() / 15 - 60);
}

}  // namespace

TEST_F(Dibujo, LimitsEditor) {
  using namespace corvane::forms;
  frmLimites& f = The<frmLimites>();
  QImage imagen = Dibuja(f, "config-frmLimites");
  CompruebaTamano(imagen, f);
  EXPECT_EQ(Texto(f.txtVelMax[0]), QString("50.00"));
  CompruebaTextos(*host_, f);
  // AZIM is not limited and the mode is the fundamental one: its limits, the multiplier factor and
  // the subharmonic are disabled, and are drawn so: the field on the window's face, not white, and
  // the texts grey, not black.
  QWidget* ventana = qt::Window(*host_, f);
  auto campo = [&](const Control& c) {
    QWidget* w = qt::Widget(*host_, c);
    return imagen.pixelColor(w->mapTo(ventana, QPoint(w->width() - 4, w->height() / 2)));
  };
  auto oscuro = [&](const Control& c) { return Oscuro(imagen, ventana, qt::Widget(*host_, c)); };
  ASSERT_FALSE(qt::Widget(*host_, f.txtLimIda[0])->isEnabled());
  ASSERT_TRUE(qt::Widget(*host_, f.txtLimIda[2])->isEnabled());
  const QColor blanco(255, 255, 255);
  EXPECT_EQ(campo(f.txtLimIda[2]), blanco);
  for (const Control* c : std::initializer_list<const Control*>{&f.txtLimIda[0], &f.txtLimRet[0], &f.txtFactorMultip,
                                                                &f.txtSubArmon}) {
    EXPECT_NE(campo(*c), blanco) << c->FullName();
    EXPECT_EQ(campo(*c), ventana->palette().color(QPalette::Window)) << c->FullName();
    EXPECT_GT(oscuro(*c), 90) << c->FullName() << " text drawn black";
  }
  EXPECT_LT(oscuro(f.txtLimIda[2]), 60);
  EXPECT_GT(oscuro(f.lblFactorMultip), 90) << "a disabled label drawn black";
  EXPECT_LT(oscuro(f.lblFila[0]), 60);
}

TEST_F(Dibujo, ControllerEditor) {
  frmContr& f = corvane::forms::The<frmContr>();
  QImage imagen = Dibuja(f, "config-frmContr");
  CompruebaTamano(imagen, f);
  EXPECT_EQ(Texto(f.txtVelMax[4]), QString("50.0000"));
  CompruebaTextos(*host_, f);
}

TEST_F(Dibujo, EquipmentEditor) {
  frmEquip& f = corvane::forms::The<frmEquip>();
  QImage imagen = Dibuja(f, "config-frmEquip");
  CompruebaTamano(imagen, f);
  EXPECT_EQ(Texto(f.txtDirecc[0]), QString("16"));
  CompruebaTextos(*host_, f);
}

TEST_F(Dibujo, PathEditor) {
  frmDirector& f = corvane::forms::The<frmDirector>();
  QImage imagen = Dibuja(f, "config-frmDirector");
  CompruebaTamano(imagen, f);
  CompruebaTextos(*host_, f);
}

// Tab walks each editor in reading order, then OK, CANCEL and HELP. The tables of axes are read
// axis by axis, down each column, as their columns group them.
TEST_F(Dibujo, TabFollowsTheReadingOrder) {
  using namespace corvane::forms;
  corvane::test::CompruebaOrdenTab(*host_, The<frmEquip>(), "frmEquip", {"fraSistMedida"});
  corvane::test::CompruebaOrdenTab(*host_, The<frmDirector>(), "frmDirector");
  corvane::test::CompruebaOrdenTab(*host_, The<frmLimites>(), "frmLimites", {"fraControlador"});
  corvane::test::CompruebaOrdenTab(*host_, The<frmContr>(), "frmContr", {"fraBasica", "fraAvanzada"});
}
