// VOK_EXPORT marks a declaration of libVokCommon's ABI. While the library is
// built (VOK_BUILDING_LIBRARY) it gives the symbol default visibility, since
// everything else is compiled hidden; for a consumer it expands to nothing.
// Usable from C and C++.
#ifndef VOK_EXPORT_H
#define VOK_EXPORT_H

#if defined(VOK_BUILDING_LIBRARY)
#define VOK_EXPORT __attribute__((visibility("default")))
#else
#define VOK_EXPORT
#endif

#endif  // VOK_EXPORT_H
