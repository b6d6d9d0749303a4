// The native of com.quillor.zx.platformtools.SpellMap.
#include <jni.h>

#include "spell/spell_table.h"

// The pinyin spelling at (lead byte - 0x81, trail byte - 0x3F) as a new Java
// string; "" where the table has none and for a row or column outside it. Null,
// with the VM's exception pending, only when the string cannot be made.
extern "C" JNIEXPORT jstring JNICALL
Java_com_quillor_zx_platformtools_SpellMap_spellGetJni(JNIEnv* env, jclass, jint row, jint column) {
  return env->NewStringUTF(vok::SpellText(row, column));
}
