// region-lookup FILE CODE...: loads a region file into libVokCommon's name
// index with its exported reader and prints "CODE<TAB>NAME" for each code
// ("-" for a code the file does not name). Exit status 1 when FILE cannot be
// opened, 2 for wrong arguments.
#include <vok/region.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: region-lookup FILE CODE...\n");
    return 2;
  }
  FILE* file = std::fopen(argv[1], "r");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  static char components[3 * 512];
  static char key[512];
  static char name[512];
  int level = 0;
  while (myrgets(file, components, &level, key, name) == 0) {
    if (level > 0) addNode(key, name);
  }
  std::fclose(file);

  for (int i = 2; i < argc; ++i) {
    const RegionNode* node = findNode(argv[i]);
    std::printf("%s\t%s\n", argv[i], node ? node->name : "-");
  }
  release();
  return 0;
}
