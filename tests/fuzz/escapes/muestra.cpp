// Literals and names beyond ASCII as corvane's sources write them. Built once as corvane builds
// (g++ -fexec-charset=CP1252) and once from its escaped copy (clang++), both must print the same
// bytes. Comments keep any character: → “ ” ½ ∞.
#include <cstdio>
#include <cstring>

/* A block comment with Ñ and ∞ and a "quote ñ" and a 'q' inside. */
static int cuentaAñadida = 1'000'000;  // digit separators are no character literals
static const double kMedio = 0x1.8p+1;

static void Añade(const char* nombre, const char* bytes, std::size_t n) {
  std::printf("%s:", nombre);
  for (std::size_t i = 0; i < n; ++i) std::printf(" %02X", static_cast<unsigned char>(bytes[i]));
  std::printf("\n");
}
#define MUESTRA(nombre, literal) Añade(nombre, reinterpret_cast<const char*>(literal), sizeof(literal) - 1)

int main() {
  MUESTRA("limites", "ERROR LÍMITES");
  MUESTRA("octal_y_cifra", "Ñ1Ñ12");                  // an escape takes at most three digits
  MUESTRA("tras_escape", "\x41ñ\\ñ\"ñ");
  MUESTRA("cp1252_alto", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
  MUESTRA("crudo", R"(Año "dos" \n ñ?)");
  MUESTRA("crudo_delimitado", R"x(a)"ñ)x");
  MUESTRA("crudo_ascii", R"(plain \t)");
  MUESTRA("utf8", u8"ñ");
  const char caracter[] = {'ñ', '\'', 'Ñ', 'a'};
  Añade("caracteres", caracter, sizeof caracter);
  char cifras[32];
  std::snprintf(cifras, sizeof cifras, "%d %.1f", cuentaAñadida, kMedio);
  Añade("numeros", cifras, std::strlen(cifras));
  return 0;
}
