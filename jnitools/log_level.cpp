#include <vok/vok_toolkit.h>

// Zero at load: every gated message is written until a sibling raises it.
int g_logLevel = 0;
const char* JNITAG = "Lanterno.Jni.AesECB";
