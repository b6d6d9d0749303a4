#!/usr/bin/env python3
"""Writes smali for the library's Java peer classes from their Java sources.

Android's runtime takes dex only, and smali is the one dex writer at hand, so
the peers' native declarations, public fields and nested classes are carried
over from java/ as they stand: a declaration changed there changes the classes
that the runtime binds the library's natives to. Method bodies other than the
natives are not carried over (the suite calls only natives and reads fields).
Usage: gen_peer_smali.py JAVA_SOURCE_DIR OUT_DIR [--drop CLASS[.FIELD]]...
--drop leaves out a class (its binary name after the package, such as
RegionCodeDecoder$Region) or one of its fields, for peers that do not match
what the natives expect.
"""
import os
import re
import sys

PRIMITIVES = {"void": "V", "boolean": "Z", "byte": "B", "char": "C", "short": "S", "int": "I",
              "long": "J", "float": "F", "double": "D"}
JAVA_LANG = {"String", "Object", "Class", "Throwable"}


def descriptor(java_type, package, nested):
    java_type = java_type.strip()
    dims = java_type.count("[]")
    base = java_type.replace("[]", "").strip()
    if base in PRIMITIVES:
        d = PRIMITIVES[base]
    elif base in JAVA_LANG:
        d = "Ljava/lang/%s;" % base
    elif base in nested:
        d = "L%s;" % nested[base]
    elif "." in base:
        d = "L%s;" % base.replace(".", "/")
    else:
        d = "L%s/%s;" % (package.replace(".", "/"), base)
    return "[" * dims + d


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def parse(path):
    """Yields (class name, modifiers, fields, natives) for the top class and its nested ones."""
    text = strip_comments(open(path, encoding="utf-8").read())
    package = re.search(r"^\s*package\s+([\w.]+);", text, re.M).group(1)
    classes = []  # (binary name, simple name, modifiers, body)
    stack = []
    decl = re.compile(r"((?:public|private|protected|static|final|abstract)\s+)*class\s+(\w+)[^{]*\{")
    depth = 0
    i = 0
    while i < len(text):
        m = decl.match(text, i) if (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")) else None
        if m:
            name = m.group(2)
            outer = stack[-1][0] if stack else package.replace(".", "/")
            binary = outer + ("$" if stack else "/") + name
            mods = m.group(0).split("class")[0].split()
            stack.append([binary, name, mods, depth + 1, m.end()])
            depth += 1
            i = m.end()
            continue
        ch = text[i]
        if ch == "{":
            depth += 1
        elif ch == "}":
            if stack and stack[-1][3] == depth:
                binary, name, mods, _, start = stack.pop()
                classes.append((binary, name, mods, text[start:i]))
            depth -= 1
        i += 1
    nested = {name: binary for binary, name, _, _ in classes}
    out = []
    for binary, name, mods, body in classes:
        # Only this class's own members: nested class bodies removed.
        own = body
        for other_binary, _, _, other_body in classes:
            if other_binary.startswith(binary + "$") and other_body in own:
                own = own.replace(other_body, "")
        fields = [(n, descriptor(t, package, nested))
                  for t, n in re.findall(r"public\s+([\w.\[\]]+)\s+(\w+)\s*;", own)]
        natives = []
        for m in re.finditer(r"((?:public|private|protected|static|final|synchronized)\s+)*native\s+"
                             r"([\w.\[\]]+)\s+(\w+)\s*\(([^)]*)\)\s*;", own):
            modifiers = m.group(0).split("native")[0].split()
            params = [p.strip().rsplit(None, 1)[0] for p in m.group(4).split(",") if p.strip()]
            sig = "(%s)%s" % ("".join(descriptor(p, package, nested) for p in params),
                              descriptor(m.group(2), package, nested))
            natives.append((m.group(3), sig, modifiers))
        out.append((binary, mods, fields, natives))
    return out


def write(binary, mods, fields, natives, out_dir):
    flags = ["public"] + (["final"] if "final" in mods else [])
    lines = [".class %s L%s;" % (" ".join(flags), binary), ".super Ljava/lang/Object;", ""]
    for name, desc in fields:
        lines.append(".field public %s:%s" % (name, desc))
    lines += ["", ".method public constructor <init>()V", "    .locals 0",
              "    invoke-direct {p0}, Ljava/lang/Object;-><init>()V", "    return-void", ".end method"]
    for name, sig, modifiers in natives:
        flags = ["public"] + [m for m in ("static", "final") if m in modifiers]
        if "synchronized" in modifiers:
            flags.append("declared-synchronized")
        lines += ["", ".method %s native %s%s" % (" ".join(flags), name, sig), ".end method"]
    path = os.path.join(out_dir, binary + ".smali")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    args = sys.argv[3:]
    drops = {args[i + 1] for i in range(len(args) - 1) if args[i] == "--drop"}
    count = 0
    for root, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if name.endswith(".java"):
                for binary, mods, fields, natives in parse(os.path.join(root, name)):
                    short = binary.rsplit("/", 1)[-1]
                    if short in drops:
                        continue
                    fields = [f for f in fields if "%s.%s" % (short, f[0]) not in drops]
                    write(binary, mods, fields, natives, out_dir)
                    count += 1
    print("gen_peer_smali: %d classes in %s" % (count, out_dir))


if __name__ == "__main__":
    main()
