#pragma once
// The frames the program sent to one drive (as the simulated bus records them), as short texts a
// test or an operator script lays out by hand: "2701/1=-900000" for a code write (the 16-bit
// direction-mode write too), "R2575/0" for a code read, "C16" for a control byte, "M2" for a
// command byte (a control frame with control byte 0 and a command byte).
#include <string>
#include <vector>

#include "sim/can_bus.h"

namespace corvane::test {

inline std::vector<std::string> Tramas(const std::vector<sim::SimCanBus::Sent>& sent, std::size_t desde, int nodo) {
  static const std::uint32_t kControl[] = {0x090, 0x100, 0x110, 0x120, 0x130, 0x140};
  std::vector<std::string> out;
  for (std::size_t i = desde; i < sent.size(); ++i) {
    const can::CanMsg& m = sent[i].msg;
    if (m.ID == 0x600u + static_cast<std::uint32_t>(nodo)) {
      const int codigo = 0x5FFF - (m.DATA[1] | (m.DATA[2] << 8));
      const std::string clave = std::to_string(codigo) + "/" + std::to_string(m.DATA[3]);
      if (m.DATA[0] == 0x40) {
        out.push_back("R" + clave);
      } else {
        const std::uint32_t bruto = static_cast<std::uint32_t>(m.DATA[4]) | (m.DATA[5] << 8) | (m.DATA[6] << 16) |
                                    (static_cast<std::uint32_t>(m.DATA[7]) << 24);
        out.push_back(clave + "=" + std::to_string(static_cast<std::int32_t>(bruto)));
      }
    } else if (m.ID == kControl[nodo - 1]) {
      if (m.DATA[0] == 0 && m.DATA[1] != 0) out.push_back("M" + std::to_string(m.DATA[1]));
      else out.push_back("C" + std::to_string(m.DATA[0]));
    }
  }
  return out;
}

// Only the frames of one kind ("C", "M", or a code such as "4701/").
inline std::vector<std::string> Filtra(const std::vector<std::string>& tramas, const std::string& prefijo) {
  std::vector<std::string> out;
  for (const std::string& t : tramas)
    if (t.rfind(prefijo, 0) == 0) out.push_back(t);
  return out;
}

}  // namespace corvane::test
