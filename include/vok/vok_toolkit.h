// libVokCommon's exported toolkit for sibling native libraries.
//
// This is the one header a sibling library includes. Every declaration below
// is part of the library's ABI: names, parameter types and linkage must not
// change. What holds for every function, so that the comments below need not
// say it again:
//
// - A function that takes a JNIEnv* must be given the calling thread's; it
//   may be called from any thread attached to the VM, on any number at once.
// - Nothing is cached between calls: every call looks up its classes, methods
//   and fields again. The only state is g_logLevel, read at each message.
// - A Java object returned is a new local reference in the caller's frame;
//   every other local reference a function makes is deleted before it returns.
// - A native copy returned belongs to the caller: jstringToChars's is freed
//   with free(), the array copies (and RBBuffer::Detach's block) with
//   delete[]. Nothing passed in is freed or kept, except what RBBuffer::Attach
//   is given to own.
// - Failures are told by the result alone (the failure value each comment
//   names); nothing throws a C++ exception, and besides hexdump only the
//   failures of CreateObject_* and ListAdd_J are logged.
// - No function checks, describes or clears a pending Java exception: an
//   exception that a failed lookup or a called Java method leaves stays
//   pending for the caller, who must check after every call that calls into
//   Java and must not enter with one pending. The one exception:
//   CreateObject_Cmd clears the NoSuchMethodError of its own probe of the
//   superclass's constructor (and throws NoSuchMethodError itself when the
//   only constructor found is inherited).
#ifndef VOK_TOOLKIT_H
#define VOK_TOOLKIT_H

#include <jni.h>
#include <vok/vok_export.h>

#include <string>

// ---- Log level and hex dump -------------------------------------------------

// g_logLevel: lowest severity written, Android priority minus 2 (0 verbose ...
// 4 error); 0 or less lets everything through, 5 or more silences the library.
extern VOK_EXPORT int g_logLevel;
// JNITAG: the tag "Lanterno.Jni.AesECB", offered for the caller's own log lines.
extern VOK_EXPORT const char* JNITAG;

// hexdump: writes len bytes of buf under tag at verbose priority when
// g_logLevel <= 0; buf must hold len bytes. No result, nothing owned.
VOK_EXPORT void hexdump(const char* buf, int len, const char* tag);

// ---- Conversions between Java and native memory ----------------------------

// jstringToChars: NUL-terminated modified UTF-8 copy; null for null.
VOK_EXPORT char* jstringToChars(JNIEnv* env, jstring str);
// jbyteArrayToChars: copy of the bytes; null for null or empty.
VOK_EXPORT char* jbyteArrayToChars(JNIEnv* env, jbyteArray array);
// jbyteArrayToChars: as above, count gets the length (0 with a null result).
VOK_EXPORT char* jbyteArrayToChars(JNIEnv* env, jbyteArray array, int& count);
// jshortArrayToShorts: copy of the elements; null and 0 for null or empty.
VOK_EXPORT short* jshortArrayToShorts(JNIEnv* env, jshortArray array, int& count);
// jintArrayToInts: copy of the elements; null and 0 for null or empty.
VOK_EXPORT int* jintArrayToInts(JNIEnv* env, jintArray array, int& count);
// jbyteArrayLength: the array's length; 0 for null.
VOK_EXPORT int jbyteArrayLength(JNIEnv* env, jbyteArray array);
// jstringLength: bytes of the modified UTF-8 form; 0 for null.
VOK_EXPORT int jstringLength(JNIEnv* env, jstring str);
// charsToJstring: the string decoded as UTF-8 up to the first NUL; null data
// gives the one-character string U+0000.
VOK_EXPORT jstring charsToJstring(JNIEnv* env, const char* data);
// charsToJstring: the string decoded from exactly length bytes (length >= 0);
// null data gives the one-character string U+0000.
VOK_EXPORT jstring charsToJstring(JNIEnv* env, const char* data, int length);
// charsToJbyteArray: a byte[] copy; length <= 0 gives an empty array.
VOK_EXPORT jbyteArray charsToJbyteArray(JNIEnv* env, const char* data, int length);
// intsToJIntArray: an int[] copy; count <= 0 gives an empty array.
VOK_EXPORT jintArray intsToJIntArray(JNIEnv* env, const int* data, int count);

// ---- Getters and setters by name --------------------------------------------

// Tags that select a JMethod::Get overload by its result type; never read.
struct tagSTRING {};
struct tagINT {};
struct tagBOOLEAN {};
struct tagLONG {};
struct tagLIST {};
struct tagBYTEARRAY {};
struct tagOBJ {};

// JMethod: calls an instance method of target by name. Set calls a void
// one-argument method and returns false when the class or method is missing
// (true means only "found and called"). Get returns the method's result, or
// the overload's failure value (null, -1, or 255 for tagBOOLEAN) when the class
// or method is missing.
class VOK_EXPORT JMethod {
 public:
  static bool Set(JNIEnv* env, jobject target, jstring value, const char* methodName);
  static bool Set(JNIEnv* env, jobject target, jint value, const char* methodName);
  static bool Set(JNIEnv* env, jobject target, jlong value, const char* methodName);
  static bool Set(JNIEnv* env, jobject target, jobject value, const char* methodName);
  static bool Set(JNIEnv* env, jobject target, jbyteArray value, const char* methodName);
  static bool Set(JNIEnv* env, jobject target, jboolean value, const char* methodName);

  static jstring Get(tagSTRING, JNIEnv* env, jobject target, const char* methodName);
  static jint Get(tagINT, JNIEnv* env, jobject target, const char* methodName);
  static jint Get(tagINT, JNIEnv* env, jobject target, const char* methodName, jint arg);
  static jboolean Get(tagBOOLEAN, JNIEnv* env, jobject target, const char* methodName);
  static jlong Get(tagLONG, JNIEnv* env, jobject target, const char* methodName);
  static jobject Get(tagLIST, JNIEnv* env, jobject target, const char* methodName);
  static jbyteArray Get(tagBYTEARRAY, JNIEnv* env, jobject target, const char* methodName);
  static jbyteArray Get(tagBYTEARRAY, JNIEnv* env, jobject target, const char* methodName,
                        jbyteArray arg);
  static jobject Get(tagOBJ, JNIEnv* env, jobject target, const char* methodName, jint arg);
  static jobject Get(tagOBJ, JNIEnv* env, jobject target, const char* methodName);
};

// ---- Holder objects, constructed objects and lists --------------------------

// CreateObject_P*: store value into holder's field "value"; false when the
// class or field is missing (a missing class is logged at error priority).
VOK_EXPORT bool CreateObject_PInt(JNIEnv* env, jobject holder, int value);
VOK_EXPORT bool CreateObject_PByteArray(JNIEnv* env, jobject holder, jbyteArray value);
VOK_EXPORT bool CreateObject_PIntArray(JNIEnv* env, jobject holder, jintArray value);
VOK_EXPORT bool CreateObject_PString(JNIEnv* env, jobject holder, jstring value);
// CreateObject_Cmd: an instance of className ("a/b/C") made by its own
// no-argument (or int) constructor; null when the class or constructor is
// missing (a missing class is logged at error priority).
VOK_EXPORT jobject CreateObject_Cmd(JNIEnv* env, const char* className);
VOK_EXPORT jobject CreateObject_Cmd(JNIEnv* env, const char* className, int arg);
// ListAdd_J: what list.add(element) returned; false when the class or add is missing.
VOK_EXPORT bool ListAdd_J(JNIEnv* env, jobject list, jobject element);

// ---- String helpers ---------------------------------------------------------

// CheckBegin: true when text starts with prefix (byte for byte); never fails.
VOK_EXPORT bool CheckBegin(std::string text, std::string prefix);
// GetSub: the bytes between the first begin marker and the next end marker;
// empty when an argument is empty or a marker is missing.
VOK_EXPORT std::string GetSub(std::string text, std::string begin, std::string end);

// ---- Growable byte buffer ---------------------------------------------------

// RBBuffer: one owned new[] block with a write position (also the length), a
// read position and a capacity. Self-allocated blocks are one byte longer than
// the capacity and end in 0. Positions and counts are trusted, not checked.
class VOK_EXPORT RBBuffer {
 public:
  RBBuffer();
  RBBuffer(const RBBuffer& other);
  ~RBBuffer();
  // operator=: copies other's bytes and positions; left empty if allocation fails.
  RBBuffer& operator=(RBBuffer& other);

  // EnsureWriteSize: room for n (at least 1) bytes at the write position; 0, or
  // -1 when allocation fails or the size would overflow int (buffer unchanged).
  int EnsureWriteSize(int n);
  // GetWritePtr: address of the write position after EnsureWriteSize(n); null on failure.
  unsigned char* GetWritePtr(int n);
  void AddWritePos(int n);
  void SetWritePos(int pos);
  // Write: appends n bytes of src; returns n, or 0 (nothing copied) on failure.
  int Write(const void* src, int n);
  int GetWritePos();
  int GetLen();
  int GetWriteCapacity();

  unsigned char* GetReadPtr();
  void AddReadPos(int n);
  void SetReadPos(int pos);
  int GetReadPos();
  // Read: copies min(n, unread bytes) to dst and returns that count (0 for n < 0).
  int Read(void* dst, int n);

  // GetArray: the owned block or null; the buffer keeps ownership.
  unsigned char* GetArray();
  // Reset: releases the block; all fields become 0.
  void Reset();
  // Detach: hands the block and the length to the caller; the buffer becomes
  // empty. A null out changes nothing.
  void Detach(unsigned char** out, int& len);
  // Attach: takes ownership of a new[] block of len bytes (capacity 0). The
  // buffer's own current block is kept as it is.
  void Attach(unsigned char* bytes, int len);
  // Attach: takes other's block and fields, leaving other empty.
  void Attach(RBBuffer* other);

 private:
  unsigned char* array_;
  int write_pos_;
  int read_pos_;
  int capacity_;
};

// ---- AES-128-ECB ------------------------------------------------------------

extern "C" {
// AESECBEncrypt: appends the ciphertext of data (padded PKCS#7-style when
// padding != 0) to out. Key: first 16 bytes of key, zero-filled. Returns 0, or
// 8 for a refused call, with out untouched.
VOK_EXPORT int AESECBEncrypt(const char* data, unsigned int dataLen, RBBuffer& out, const char* key,
                             unsigned int keyLen, unsigned char padding);
// AESECBDecrypt: appends the plaintext (padding removed when padding != 0) to
// out. Returns 0, or 8 for a refused call or a bad final padding byte, with
// out's contents and length unchanged.
VOK_EXPORT int AESECBDecrypt(const char* data, unsigned int dataLen, RBBuffer& out, const char* key,
                             unsigned int keyLen, unsigned char padding);
}

#endif  // VOK_TOOLKIT_H
