#pragma once
// The kinds of value the configuration files hold, as the program keeps them once read: numbers
// with the text they were written with, and the words of each closed set as an enumeration. The
// readers of the four files (LectoresConfig) give these; the loaders, the editors, the run and
// the drive downloads take them. Header only: the shell's run state names them too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/vbtext.h"

namespace corvane::config {

// A number a file holds or a field took, with the text it stands written with.
using Numero = text::Numero;

// An "S"/"N" answer: the states of the check box that shows it (grey for an answer that could not
// be read).
enum class Respuesta : std::int8_t { No = 0, Si = 1, Ilegible = 2 };
// The check box state of an answer, and the answer of a check box state (0, 1, anything else grey).
inline int EstadoCasilla(Respuesta r) { return static_cast<int>(r); }
inline Respuesta RespuestaDeEstado(int estado) {
  return estado == 0 ? Respuesta::No : estado == 1 ? Respuesta::Si : Respuesta::Ilegible;
}

// Every closed set below has a first member Ninguno: a word the file held that is none of the set
// (or no word), which the set's check refuses.

// The positioner controllers: LENZE drives on CAN, ORBIT and JAR controllers on GPIB.
enum class Controlador : std::int8_t { Ninguno, ORBIT, JAR, LENZE };
inline constexpr std::array<std::string_view, 4> kNombresControlador{"", "ORBIT", "JAR", "LENZE"};

// The test-set ports: a1 or a2 for the reference, b1 or b2 for the receivers.
enum class Puerto : std::int8_t { Ninguno, a1, a2, b1, b2 };
inline constexpr std::array<std::string_view, 5> kNombresPuerto{"", "a1", "a2", "b1", "b2"};

// The harmonic modes of the test set, by their codes 1, 2 and 3 in the file.
enum class Armonico : std::int8_t { Ninguno, Fundamental, Multiplicador, Mezcla };
inline constexpr std::array<std::string_view, 4> kCodigosArmonico{"", "1", "2", "3"};
inline constexpr std::array<std::string_view, 4> kTextosArmonico{"", "Test Set en Modo Fundamental",
                                                                  "Test Set con Multiplicador",
                                                                  "Test Set con Mezcla Armónica"};

// A drive axis's kind of travel.
// The six positioner slots by name, AZIM 0 to EJEY 5: the files' column heads and axis words,
// and the editors' captions.
inline constexpr std::array<const char*, 6> kNombresEje{"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"};

enum class TipoEje : std::int8_t { Ninguno, Rotativo, Lineal };
inline constexpr std::array<std::string_view, 3> kNombresTipoEje{"", "rotativo", "lineal"};

// A drive axis's conversion factor: the direction of its counting.
enum class FactorConv : std::int8_t { Ninguno, Directo, Inverso };
inline constexpr std::array<std::string_view, 3> kNombresFactorConv{"", "1", "-1"};

// Whether a drive axis's limit switches are inverted.
enum class InversionLimites : std::int8_t { Ninguna, Si, No };
inline constexpr std::array<std::string_view, 3> kNombresInversion{"", "SI", "NO"};

// A member of a code table: the text the record and a window's list show, and the code the file
// holds for it (a processing or representation definition's choices).
struct CodigoDeclarado {
  const char* texto;
  const char* codigo;
};

// The word of a member of a closed set, as the files and the lists write it ("" for Ninguno).
template <class E, std::size_t N>
std::string Nombre(E e, const std::array<std::string_view, N>& nombres) {
  const auto i = static_cast<std::size_t>(e);
  return i < N ? std::string(nombres[i]) : std::string();
}
// The member a word names exactly (letter case counts), Ninguno for any other word.
template <class E, std::size_t N>
E Miembro(std::string_view palabra, const std::array<std::string_view, N>& nombres) {
  for (std::size_t i = 1; i < N; ++i)
    if (palabra == nombres[i]) return static_cast<E>(i);
  return static_cast<E>(0);
}

inline std::string NombreControlador(Controlador c) { return Nombre(c, kNombresControlador); }
inline std::string NombrePuerto(Puerto p) { return Nombre(p, kNombresPuerto); }
inline std::string NombreTipoEje(TipoEje t) { return Nombre(t, kNombresTipoEje); }
inline std::string NombreFactorConv(FactorConv f) { return Nombre(f, kNombresFactorConv); }
inline std::string NombreInversion(InversionLimites i) { return Nombre(i, kNombresInversion); }
inline std::string TextoArmonico(Armonico a) { return Nombre(a, kTextosArmonico); }
inline std::string CodigoArmonico(Armonico a) { return Nombre(a, kCodigosArmonico); }

// The sign a conversion factor counts with: 1, -1, or 0 for none.
inline int Signo(FactorConv f) { return f == FactorConv::Directo ? 1 : f == FactorConv::Inverso ? -1 : 0; }

}  // namespace corvane::config
