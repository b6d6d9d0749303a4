#!/usr/bin/env python3
"""Writes the smali sources of a minimal core library for Android's runtime.

ART boots only from a boot class path whose classes match its own C++ mirror
classes field for field, that declares every native method it registers, every
intrinsic it marks and every class, field and method it looks up at start. No
such library is packaged, so this script reads those facts out of the runtime's
own sources and writes one smali class per Java class:

  runtime/class_linker_test.cc   Java names of the mirror classes' fields
  runtime/mirror/*.h             their C++ types, the mirror class hierarchy and
                                 the class sizes (vtable lengths, static fields)
  runtime/class_root.h           the class roots
  runtime/well_known_classes.cc  classes, methods and fields looked up at start
  runtime/native/*.cc            the natives that the runtime registers itself
  runtime/intrinsics_list.h      the intrinsics and their invoke types
  debian/libart.mk               the defines the runtime was built with

Method bodies are stubs (a default value), except for the few that the runtime
or the suite needs to work: the thread groups, the system class loader,
throwable construction and System.load. Usage:
  gen_core_library.py ART_SOURCE_DIR OUT_DIR
"""
import os
import re
import sys

OBJECT = "Ljava/lang/Object;"
THROWABLE = "Ljava/lang/Throwable;"

# Java facts that the runtime's sources take for granted: java.lang.Object's
# own virtual methods (the runtime's Object::kVTableLength counts them) ...
OBJECT_VIRTUALS = [
    ("clone", "()Ljava/lang/Object;"), ("equals", "(Ljava/lang/Object;)Z"), ("finalize", "()V"),
    ("getClass", "()Ljava/lang/Class;"), ("hashCode", "()I"), ("notify", "()V"),
    ("notifyAll", "()V"), ("toString", "()Ljava/lang/String;"), ("wait", "()V"),
    ("wait", "(J)V"), ("wait", "(JI)V"),
]
# ... the superclasses of the library classes that the runtime names ...
SUPERS = {
    "Ljava/lang/Error;": THROWABLE, "Ljava/lang/Exception;": THROWABLE,
    "Ljava/lang/RuntimeException;": "Ljava/lang/Exception;",
    "Ljava/lang/IllegalStateException;": "Ljava/lang/RuntimeException;",
    "Ljava/lang/IllegalArgumentException;": "Ljava/lang/RuntimeException;",
    "Ljava/lang/ReflectiveOperationException;": "Ljava/lang/Exception;",
    "Ljava/lang/ClassNotFoundException;": "Ljava/lang/ReflectiveOperationException;",
    "Ljava/lang/reflect/InvocationTargetException;": "Ljava/lang/ReflectiveOperationException;",
    "Ljava/lang/LinkageError;": "Ljava/lang/Error;",
    "Ljava/lang/IncompatibleClassChangeError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/NoSuchFieldError;": "Ljava/lang/IncompatibleClassChangeError;",
    "Ljava/lang/NoSuchMethodError;": "Ljava/lang/IncompatibleClassChangeError;",
    "Ljava/lang/AbstractMethodError;": "Ljava/lang/IncompatibleClassChangeError;",
    "Ljava/lang/IllegalAccessError;": "Ljava/lang/IncompatibleClassChangeError;",
    "Ljava/lang/InstantiationError;": "Ljava/lang/IncompatibleClassChangeError;",
    "Ljava/lang/NoClassDefFoundError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/UnsatisfiedLinkError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/ExceptionInInitializerError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/VerifyError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/ClassFormatError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/ClassCircularityError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/BootstrapMethodError;": "Ljava/lang/LinkageError;",
    "Ljava/lang/VirtualMachineError;": "Ljava/lang/Error;",
    "Ljava/lang/OutOfMemoryError;": "Ljava/lang/VirtualMachineError;",
    "Ljava/lang/StackOverflowError;": "Ljava/lang/VirtualMachineError;",
    "Ljava/lang/InternalError;": "Ljava/lang/VirtualMachineError;",
    "Ljava/lang/BootClassLoader;": "Ljava/lang/ClassLoader;",
    "Ldalvik/system/BaseDexClassLoader;": "Ljava/lang/ClassLoader;",
    "Ldalvik/system/PathClassLoader;": "Ldalvik/system/BaseDexClassLoader;",
    "Ldalvik/system/DexClassLoader;": "Ldalvik/system/BaseDexClassLoader;",
    "Ldalvik/system/DelegateLastClassLoader;": "Ldalvik/system/PathClassLoader;",
    "Ldalvik/system/InMemoryDexClassLoader;": "Ldalvik/system/BaseDexClassLoader;",
    "Ljava/lang/ref/SoftReference;": "Ljava/lang/ref/Reference;",
    "Ljava/lang/ref/WeakReference;": "Ljava/lang/ref/Reference;",
    "Ljava/lang/ref/PhantomReference;": "Ljava/lang/ref/Reference;",
    "Ljava/nio/ByteBuffer;": "Ljava/nio/Buffer;",
    "Ljava/nio/MappedByteBuffer;": "Ljava/nio/ByteBuffer;",
    "Ljava/nio/DirectByteBuffer;": "Ljava/nio/MappedByteBuffer;",
}
for _boxed in ("Byte", "Short", "Integer", "Long", "Float", "Double"):
    SUPERS["Ljava/lang/%s;" % _boxed] = "Ljava/lang/Number;"
# ... and which of them are interfaces.
INTERFACES = {
    "Ljava/lang/Cloneable;", "Ljava/io/Serializable;", "Ljava/util/List;",
    "Ljava/util/Collection;", "Ljava/lang/Iterable;", "Ljava/lang/Runnable;",
    "Ljava/util/function/Consumer;", "Ljava/lang/annotation/Annotation;",
    "Ljava/lang/reflect/InvocationHandler;", "Ljava/lang/CharSequence;",
    "Ljava/lang/Comparable;", "Ljava/lang/reflect/Type;", "Ljava/lang/reflect/Member;",
    "Ljava/lang/reflect/AnnotatedElement;", "Ljava/lang/reflect/GenericDeclaration;",
    "Ldalvik/annotation/optimization/FastNative;", "Ldalvik/annotation/optimization/CriticalNative;",
}
# Throwable's constructors, given to every Throwable.
THROWABLE_INITS = ["()V", "(Ljava/lang/String;)V", "(Ljava/lang/String;Ljava/lang/Throwable;)V",
                   "(Ljava/lang/Throwable;)V"]


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def jni_to_descriptor(name):
    return name if name.startswith("[") else "L%s;" % name


def default_super(desc):
    """Errors and exceptions that the table does not place extend Error and RuntimeException."""
    if desc.endswith("Error;") and desc != "Ljava/lang/Error;":
        return "Ljava/lang/Error;"
    if desc.endswith("Exception;") and desc != "Ljava/lang/Exception;":
        return "Ljava/lang/RuntimeException;"
    return OBJECT


class JClass:
    def __init__(self, desc):
        self.desc = desc
        self.super = None if desc == OBJECT else SUPERS.get(desc, default_super(desc))
        self.interface = desc in INTERFACES
        self.abstract = self.interface
        self.final = False
        self.fields = {}  # name -> [descriptor, static]
        self.methods = {}  # (name, sig) -> dict(static, native, private, varargs, body)
        self.vtable = None  # required number of vtable entries, when the runtime fixes it
        self.statics = None  # required static fields per size: (8, 16, 32, 64, ref)

    def method(self, name, sig, **flags):
        m = self.methods.setdefault((name, sig), {"static": False, "native": False,
                                                  "private": False, "varargs": False,
                                                  "body": None})
        for k, v in flags.items():
            if v is not None:
                m[k] = v
        return m


class Model:
    def __init__(self):
        self.classes = {}

    def cls(self, desc):
        if desc.startswith("[") or len(desc) == 1:
            elem = desc.lstrip("[")
            if elem.startswith("L"):
                self.cls(elem)
            return None
        c = self.classes.get(desc)
        if c is None:
            c = self.classes[desc] = JClass(desc)
            if c.super:
                self.cls(c.super)
        return c

    def mention(self, sig):
        """Makes a class of every reference type in a descriptor or signature."""
        for d in re.findall(r"L[^;()]+;", sig):
            self.cls(d)


def art_defines(src):
    return set(re.findall(r"-D(\w+)", read(os.path.join(src, "debian", "libart.mk"))))


def strip_ifdefs(text, defines):
    """Keeps what the runtime's build compiled of #ifdef/#ifndef/#else/#endif blocks.

    Only the defines' presence is known, so an #if of an expression keeps its
    first branch (the mirror headers use #if for nothing that changes a layout).
    """
    out, stack = [], []
    for line in text.splitlines():
        m = re.match(r"\s*#\s*(ifdef|ifndef|if|else|endif)\b\s*(\w*)", line)
        if m:
            kind, name = m.groups()
            if kind == "ifdef":
                stack.append(name in defines)
            elif kind == "ifndef":
                stack.append(name not in defines)
            elif kind == "if":
                stack.append(True)
            elif kind == "else" and stack:
                stack[-1] = not stack[-1]
            elif kind == "endif" and stack:
                stack.pop()
            continue
        if all(stack):
            out.append(line)
    return "\n".join(out)


def mirror_members(src, defines):
    """C++ mirror class -> (base class, {member: type text}, header text)."""
    classes = {}
    mirror = os.path.join(src, "runtime", "mirror")
    for name in sorted(os.listdir(mirror)):
        if not name.endswith(".h"):
            continue
        text = strip_ifdefs(read(os.path.join(mirror, name)), defines)
        for m in re.finditer(r"class MANAGED (?:LOCKABLE )?(\w+)(?: final)?\s*(?::\s*public (\w+))?", text):
            members = {}
            body = text[m.end():]
            nxt = re.search(r"\nclass MANAGED ", body)
            body = body[:nxt.start()] if nxt else body
            for mm in re.finditer(r"^\s+((?:HeapReference<.*?>)|[\w:]+)\s+(\w+_)(?:\s+ATTRIBUTE_UNUSED)?;",
                                  body, re.M):
                members[mm.group(2)] = mm.group(1)
            classes[m.group(1)] = (m.group(2), members, body)
    return classes


def field_type(cpp_type, java_name):
    if cpp_type.startswith("HeapReference"):
        inner = cpp_type[len("HeapReference<"):-1].replace("mirror::", "")
        known = {"Class": "Ljava/lang/Class;", "String": "Ljava/lang/String;",
                 "ClassLoader": "Ljava/lang/ClassLoader;", "DexCache": "Ljava/lang/DexCache;",
                 "Throwable": THROWABLE, "Reference": "Ljava/lang/ref/Reference;",
                 "FinalizerReference": "Ljava/lang/ref/FinalizerReference;",
                 "MethodType": "Ljava/lang/invoke/MethodType;",
                 "MethodHandle": "Ljava/lang/invoke/MethodHandle;",
                 "ClassExt": "Ldalvik/system/ClassExt;"}
        return known.get(inner, OBJECT)
    sizes = {"int64_t": "J", "uint64_t": "J", "int32_t": "I", "uint32_t": "I", "pid_t": "I",
             "int16_t": "S", "uint16_t": "S", "int8_t": "B", "uint8_t": "B", "bool": "Z"}
    t = sizes[cpp_type]
    # Java declares these 8- and 16-bit members as boolean (hasRealParameterData,
    # nativeByteOrder, override).
    if t in "SB" and re.match(r"(has|is|override|native)", java_name):
        return "Z"
    return t


def load_layouts(model, src, defines):
    """Fields of the classes whose layout the runtime shares with Java."""
    mirrors = mirror_members(src, defines)
    text = strip_ifdefs(read(os.path.join(src, "runtime", "class_linker_test.cc")), defines)
    cpp_to_desc = {}
    for m in re.finditer(r"struct (\w+)Offsets : public CheckOffsets<mirror::(\w+)> \{\s*\w+Offsets\(\)\s*:\s*"
                         r"CheckOffsets<mirror::\w+>\(\s*(true|false),\s*\"([^\"]+)\"\)\s*\{(.*?)\n\s*\}\n\};",
                         text, re.S):
        cpp, static, desc, body = m.group(2), m.group(3) == "true", m.group(4), m.group(5)
        cpp_to_desc[cpp] = desc
        c = model.cls(desc)
        members = mirrors[cpp][1]
        for a in re.finditer(r"addOffset\(OFFSETOF_MEMBER\(mirror::\w+,\s*(\w+)\),\s*\"([^\"]+)\"\)", body):
            c.fields[a.group(2)] = [field_type(members[a.group(1)], a.group(2)), static]
        for a in re.finditer(r"addOffset\(mirror::\w+::FlagOffset\(\)\.Uint32Value\(\),\s*\"(\w+)\"\)", body):
            c.fields[a.group(1)] = ["Z", static]
    cpp_to_desc["Object"] = OBJECT
    for cpp, desc in cpp_to_desc.items():
        base = mirrors.get(cpp, (None,))[0]
        if base and base in cpp_to_desc:
            model.classes[desc].super = cpp_to_desc[base]
        if cpp in ("Class", "String", "DexCache", "StackTraceElement", "Proxy"):
            model.classes[desc].final = True
    # Reference's fields as FinishInit checks them by position and type.
    ref = model.classes["Ljava/lang/ref/Reference;"]
    ref.fields["queue"][0] = "Ljava/lang/ref/ReferenceQueue;"
    model.cls("Ljava/lang/ref/ReferenceQueue;")
    ref.abstract = True
    return mirrors


def load_class_sizes(model, src, defines, mirrors):
    """Vtable lengths and static fields that the runtime's ClassSize functions fix."""
    kvtable = int(re.search(r"kVTableLength = (\d+);", mirrors["Object"][2]).group(1))
    assert kvtable == len(OBJECT_VIRTUALS), "java.lang.Object's vtable changed"
    mirror = os.path.join(src, "runtime", "mirror")
    text = "\n".join(strip_ifdefs(read(os.path.join(mirror, n)), defines)
                     for n in sorted(os.listdir(mirror)) if n.endswith((".h", ".cc")))
    targets = {"Object": OBJECT, "String": "Ljava/lang/String;", "DexCache": "Ljava/lang/DexCache;",
               "ClassExt": "Ldalvik/system/ClassExt;", "Reference": "Ljava/lang/ref/Reference;"}
    for cpp, desc in targets.items():
        m = re.search(r"uint32_t %s::ClassSize\(PointerSize pointer_size\) \{(.*?)\n\}" % cpp, text, re.S)
        set_size(model.classes[desc], m.group(1), kvtable)
    m = re.search(r"static uint32_t ClassClassSize\(PointerSize pointer_size\) \{(.*?)\n  \}", text, re.S)
    set_size(model.classes["Ljava/lang/Class;"], m.group(1), kvtable)


def set_size(c, body, kvtable):
    extra = re.search(r"kVTableLength(?: \+ (\d+))?;", body)
    c.vtable = kvtable + int(extra.group(1) or 0)
    args = re.search(r"ComputeClassSize\((true|false), vtable_entries, (\d+), (\d+), (\d+), (\d+), (\d+)",
                     body)
    c.statics = tuple(int(x) for x in args.groups()[1:])


def load_well_known(model, src):
    text = read(os.path.join(src, "runtime", "well_known_classes.cc"))
    variables = {}
    for m in re.finditer(r"(\w+) =\s*CacheClass\(env, \"([^\"]+)\"\)", text):
        variables[m.group(1)] = jni_to_descriptor(m.group(2))
        model.cls(variables[m.group(1)])
    for m in re.finditer(r"ScopedLocalRef<jclass> (\w+)\(env, env->FindClass\(\"([^\"]+)\"\)\)", text):
        variables[m.group(1) + ".get()"] = jni_to_descriptor(m.group(2))
        model.cls(variables[m.group(1) + ".get()"])
    for m in re.finditer(r"CacheMethod\(env, ([\w.()]+|\"[^\"]+\"), (true|false), \"([^\"]+)\",\s*"
                         r"((?:\"[^\"]*\"\s*)+)\)", text):
        owner = m.group(1)
        desc = jni_to_descriptor(owner.strip('"')) if owner.startswith('"') else variables[owner]
        sig = "".join(re.findall(r"\"([^\"]*)\"", m.group(4)))
        model.mention(sig)
        model.cls(desc).method(m.group(3), sig, static=m.group(2) == "true")
    for m in re.finditer(r"CacheField\(env, ([\w.()]+), (true|false), \"([^\"]+)\", \"([^\"]+)\"\)", text):
        model.mention(m.group(4))
        model.cls(variables[m.group(1)]).fields[m.group(3)] = [m.group(4), m.group(2) == "true"]
    for m in re.finditer(r"CachePrimitiveBoxingMethod\(env, '(\w)', \"([^\"]+)\"\)", text):
        desc = jni_to_descriptor(m.group(2))
        model.cls(desc).method("valueOf", "(%s)%s" % (m.group(1), desc), static=True)
    string = model.classes["Ljava/lang/String;"]
    factory = model.cls("Ljava/lang/StringFactory;")
    for m in re.finditer(r"V\(\w+, \"([^\"]+)\", \w+, \"(\w+)\", \"([^\"]+)\", \w+\)", text):
        model.mention(m.group(1) + m.group(3))
        string.method("<init>", m.group(1))
        factory.method(m.group(2), m.group(3), static=True)


def load_natives(model, src):
    native = os.path.join(src, "runtime", "native")
    for name in sorted(os.listdir(native)):
        if not name.endswith(".cc"):
            continue
        text = read(os.path.join(native, name))
        reg = re.search(r"REGISTER_NATIVE_METHODS\(\"([^\"]+)\"\)", text)
        if not reg:
            continue
        c = model.cls(jni_to_descriptor(reg.group(1)))
        strings = r"((?:\"[^\"]*\"\s*)+)"
        for m in re.finditer(r"(?:FAST_|CRITICAL_)?NATIVE_METHOD\(\s*(\w+),\s*(\w+),\s*" + strings + r"\)|"
                             r"OVERLOADED_(?:FAST_)?NATIVE_METHOD\(\s*(\w+),\s*(\w+),\s*" + strings +
                             r",\s*(\w+)\)", text):
            if m.group(1):
                meth, sig, fn = m.group(2), m.group(3), m.group(1) + "_" + m.group(2)
            else:
                meth, sig, fn = m.group(5), m.group(6), m.group(4) + "_" + m.group(7)
            sig = "".join(re.findall(r"\"([^\"]*)\"", sig))
            model.mention(sig)
            proto = re.search(r"static \w+\s+%s\(JNIEnv\*\s*\w*,\s*(\w+)" % fn, text)
            static = proto is None or proto.group(1) == "jclass"
            c.method(meth, sig, static=static, native=True)


def load_intrinsics(model, src):
    text = read(os.path.join(src, "runtime", "intrinsics_list.h"))
    for m in re.finditer(r"V\(\w+, (k\w+), \w+, \w+, \w+, \"([^\"]+)\", \"([^\"]+)\", \"([^\"]+)\"\)", text):
        kind, desc, meth, sig = m.groups()
        model.mention(sig)
        c = model.cls(desc)
        if kind == "kStatic":
            c.method(meth, sig, static=True)
        elif kind == "kDirect":
            c.method(meth, sig, private=True)
        elif kind == "kPolymorphic":
            c.method(meth, sig, native=True, varargs=True)
        else:
            c.method(meth, sig)


def load_class_roots(model, src):
    text = read(os.path.join(src, "runtime", "class_root.h"))
    for d in re.findall(r"\"(L[^\"]+;)\"", text):
        model.cls(d)
    for f in ("class_linker.cc", "runtime.cc", "thread.cc", "common_throws.cc", "jni/check_jni.cc",
              "jni/jni_internal.cc", "jni/java_vm_ext.cc"):
        for d in re.findall(r"\"(L(?:java|dalvik|libcore)/[\w/$]+;)\"", read(os.path.join(src, "runtime", f))):
            model.cls(d)


def add_suite_bodies(model):
    """The bodies that must do something, and what the suite itself needs."""
    for (name, sig) in OBJECT_VIRTUALS:
        model.classes[OBJECT].method(name, sig)
    model.classes[OBJECT].method("internalClone", "()Ljava/lang/Object;", private=True)
    model.classes[OBJECT].method("<init>", "()V", body=["return-void"])
    # What the suite's own classes throw and declare.
    for desc in ("Ljava/lang/IllegalStateException;", "Ljava/lang/IllegalArgumentException;",
                 "Ljava/lang/CharSequence;"):
        model.cls(desc)
    # Every Throwable passes its constructor's arguments on to Throwable's.
    for c in list(model.classes.values()):
        if is_throwable(model, c) and c.desc != THROWABLE:
            for sig in THROWABLE_INITS:
                regs = ", ".join(["p0"] + ["p%d" % (i + 1) for i in range(sig.count(";"))])
                c.method("<init>", sig, body=["invoke-direct {%s}, %s-><init>%s" % (regs, c.super, sig),
                                              "return-void"])
    thr = model.classes[THROWABLE]
    thr.fields.setdefault("detailMessage", ["Ljava/lang/String;", False])
    thr.fields.setdefault("cause", [THROWABLE, False])
    thr.method("<init>", "(Ljava/lang/String;)V", body=[
        "invoke-direct {p0}, Ljava/lang/Object;-><init>()V",
        "iput-object p1, p0, Ljava/lang/Throwable;->detailMessage:Ljava/lang/String;", "return-void"])
    thr.method("<init>", "(Ljava/lang/String;Ljava/lang/Throwable;)V", body=[
        "invoke-direct {p0}, Ljava/lang/Object;-><init>()V",
        "iput-object p1, p0, Ljava/lang/Throwable;->detailMessage:Ljava/lang/String;",
        "iput-object p2, p0, Ljava/lang/Throwable;->cause:Ljava/lang/Throwable;", "return-void"])
    thr.method("<init>", "(Ljava/lang/Throwable;)V", body=[
        "invoke-direct {p0}, Ljava/lang/Object;-><init>()V",
        "iput-object p1, p0, Ljava/lang/Throwable;->cause:Ljava/lang/Throwable;", "return-void"])
    thr.method("getMessage", "()Ljava/lang/String;", body=[
        "iget-object v0, p0, Ljava/lang/Throwable;->detailMessage:Ljava/lang/String;", "return-object v0"])
    group = model.classes["Ljava/lang/ThreadGroup;"]
    group.method("<clinit>", "()V", static=True, body=[
        "new-instance v0, Ljava/lang/ThreadGroup;",
        "invoke-direct {v0}, Ljava/lang/ThreadGroup;-><init>()V",
        "sput-object v0, Ljava/lang/ThreadGroup;->systemThreadGroup:Ljava/lang/ThreadGroup;",
        "new-instance v0, Ljava/lang/ThreadGroup;",
        "invoke-direct {v0}, Ljava/lang/ThreadGroup;-><init>()V",
        "sput-object v0, Ljava/lang/ThreadGroup;->mainThreadGroup:Ljava/lang/ThreadGroup;",
        "return-void"])
    model.classes["Ljava/lang/Thread;"].fields["contextClassLoader"] = ["Ljava/lang/ClassLoader;", False]
    loader = model.classes["Ljava/lang/ClassLoader;"]
    model.cls("Ljava/lang/BootClassLoader;")
    loader.method("getSystemClassLoader", "()Ljava/lang/ClassLoader;", static=True, body=[
        "new-instance v0, Ljava/lang/BootClassLoader;",
        "invoke-direct {v0}, Ljava/lang/BootClassLoader;-><init>()V", "return-object v0"])
    # System.load goes through Runtime.nativeLoad, which the libopenjdk stand-in
    # hands to the runtime's own loader; the boot class loader is the caller's.
    runtime = model.cls("Ljava/lang/Runtime;")
    runtime.method("nativeLoad", "(Ljava/lang/String;Ljava/lang/ClassLoader;Ljava/lang/Class;)Ljava/lang/String;",
                   static=True, native=True)
    model.cls("Ljava/lang/UnsatisfiedLinkError;")
    model.classes["Ljava/lang/System;"].method("load", "(Ljava/lang/String;)V", static=True, body=[
        "const/4 v0, 0",
        "invoke-static {p0, v0, v0}, Ljava/lang/Runtime;->nativeLoad(Ljava/lang/String;"
        "Ljava/lang/ClassLoader;Ljava/lang/Class;)Ljava/lang/String;",
        "move-result-object v1", "if-eqz v1, :loaded",
        "new-instance v0, Ljava/lang/UnsatisfiedLinkError;",
        "invoke-direct {v0, v1}, Ljava/lang/UnsatisfiedLinkError;-><init>(Ljava/lang/String;)V",
        "throw v0", ":loaded", "return-void"])
    # String(byte[], String) decodes in the stand-in library (libjavacore's place).
    model.classes["Ljava/lang/StringFactory;"].method(
        "newStringFromBytes", "([BLjava/lang/String;)Ljava/lang/String;", static=True, native=True)
    model.classes["Ljava/lang/String;"].method("<init>", "([BLjava/lang/String;)V")
    # The list interface as JNI callers reach it.
    model.cls("Ljava/util/List;").method("add", "(Ljava/lang/Object;)Z")
    model.cls("Ljava/util/List;").method("get", "(I)Ljava/lang/Object;")
    model.cls("Ljava/util/List;").method("size", "()I")


def is_throwable(model, c):
    while c is not None:
        if c.desc == THROWABLE:
            return True
        c = model.classes.get(c.super) if c.super else None
    return False


def default_return(sig):
    ret = sig[sig.index(")") + 1:]
    if ret == "V":
        return ["return-void"]
    if ret in ("J", "D"):
        return ["const-wide/16 v0, 0", "return-wide v0"]
    if ret in "ZBSCIF":
        return ["const/4 v0, 0", "return v0"]
    return ["const/4 v0, 0", "return-object v0"]


def pad(model):
    """Fills vtables and static fields to the sizes that the runtime fixes."""
    for c in model.classes.values():
        if c.vtable is not None:
            own = [k for k, m in c.methods.items() if is_virtual(k, m)]
            inherited = len(OBJECT_VIRTUALS) if c.desc != OBJECT else 0
            new = [k for k in own if k not in OBJECT_VIRTUALS] if c.desc != OBJECT else own
            missing = c.vtable - inherited - len(new)
            assert missing >= 0, "%s has %d virtual methods too many" % (c.desc, -missing)
            for i in range(missing):
                c.method("vtable$%d" % i, "()V")
        if c.statics is not None:
            have = {"Z": 0, "B": 0, "S": 0, "C": 0, "I": 0, "F": 0, "J": 0, "D": 0, "L": 0}
            for desc, static in c.fields.values():
                if static:
                    have["L" if desc[0] in "L[" else desc] += 1
            want = dict(zip(("8", "16", "32", "64", "ref"), c.statics))
            counts = {"8": have["Z"] + have["B"], "16": have["S"] + have["C"],
                      "32": have["I"] + have["F"], "64": have["J"] + have["D"], "ref": have["L"]}
            types = {"8": "Z", "16": "S", "32": "I", "64": "J", "ref": OBJECT}
            for size, n in want.items():
                assert counts[size] <= n, "%s has too many static fields" % c.desc
                for i in range(n - counts[size]):
                    c.fields["static$%s$%d" % (size, i)] = [types[size], True]


def is_virtual(key, m):
    return not (m["static"] or m["private"] or key[0] in ("<init>", "<clinit>"))


def write_class(c, out_dir):
    flags = ["public"]
    if c.interface:
        flags += ["interface", "abstract"]
    elif c.abstract:
        flags.append("abstract")
    elif c.final:
        flags.append("final")
    lines = [".class %s %s" % (" ".join(flags), c.desc)]
    if c.super:
        lines.append(".super %s" % c.super)
    lines.append("")
    for name, (desc, static) in sorted(c.fields.items()):
        lines.append(".field public %s%s:%s" % ("static " if static else "", name, desc))
    if not c.interface and ("<init>", "()V") not in c.methods:
        c.method("<init>", "()V")
    for (name, sig), m in sorted(c.methods.items()):
        mflags = ["private" if m["private"] else "public"]
        if m["static"]:
            mflags.append("static")
        if name in ("<init>", "<clinit>"):
            mflags.append("constructor")
        if m["varargs"]:
            mflags.append("varargs")
        if m["native"]:
            mflags.append("native")
        elif c.interface and name != "<clinit>":
            mflags.append("abstract")
        lines.append("")
        lines.append(".method %s %s%s" % (" ".join(mflags), name, sig))
        if not m["native"] and not (c.interface and name != "<clinit>"):
            body = m["body"]
            if body is None:
                if name == "<init>":
                    body = ["invoke-direct {p0}, %s-><init>()V" % c.super, "return-void"] if c.super \
                        else ["return-void"]
                else:
                    body = default_return(sig)
            lines.append("    .locals 2")
            lines += ["    " + b for b in body]
        lines.append(".end method")
    path = os.path.join(out_dir, c.desc[1:-1] + ".smali")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = "\n".join(lines) + "\n"
    if not os.path.exists(path) or read(path) != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    defines = art_defines(src)
    model = Model()
    model.cls(OBJECT)
    mirrors = load_layouts(model, src, defines)
    load_class_sizes(model, src, defines, mirrors)
    load_class_roots(model, src)
    load_well_known(model, src)
    load_natives(model, src)
    load_intrinsics(model, src)
    add_suite_bodies(model)
    pad(model)
    for c in model.classes.values():
        write_class(c, out_dir)
    print("gen_core_library: %d classes in %s" % (len(model.classes), out_dir))


if __name__ == "__main__":
    main()
