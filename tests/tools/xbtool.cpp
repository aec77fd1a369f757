#include <cstdio>

int main() {
  std::puts("xbtool: not built yet");
  return 2;
}
