#pragma once
// Range checks of numeric entries. Until the shell's own copies arrive these live here.
#include <string>

bool CompruebaRangoEntero(const std::string& valor, const std::string& minimo, const std::string& maximo,
                          const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                          const std::string& titulo);
bool CompruebaRangoReal(const std::string& valor, const std::string& minimo, const std::string& maximo,
                        const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                        const std::string& titulo);

// Backspace and the digits pass; any other key is dropped (its code becomes 0).
void FiltraTeclaNumerica(int& tecla);
