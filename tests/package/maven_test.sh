#!/usr/bin/env bash
# The Maven repository that ./vok android writes (DIST/maven), as a build
# resolves it: Maven itself, offline and with the file repositories only
# (Debian's packaged plugins for the dependency plugin, DIST/maven for the
# library, checksums enforced), copies com.quillor.zx:vokcommon:VERSION as an
# aar, and what it hands back must be the AAR's bytes. Then the files beside
# it: the POM's coordinates and packaging, the Gradle module metadata's
# component and variants naming that AAR with its size and digests, and every
# checksum file. A copy of the repository with a wrong checksum must make
# Maven fail.
# Usage: maven_test.sh DIST VERSION WORK
set -uo pipefail
dist="$1" version="$2" work="$3"
group=com.quillor.zx artifact=vokcommon
repo="$dist/maven"
debian_repo=/usr/share/maven-repo
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=failures.sh
. "$(dirname "${BASH_SOURCE[0]}")/failures.sh"

aar="$(ls "$dist"/VokCommon-"$version"*.aar)" || exit 1
maven_version="$version"
case "$aar" in *-linux-standin.aar) maven_version="$version-linux-standin" ;; esac
plugin_dir="$debian_repo/org/apache/maven/plugins/maven-dependency-plugin"
plugin="$(ls "$plugin_dir" 2>/dev/null | grep -v '^debian$' | sort -V | tail -n 1)"
[ -n "$plugin" ] || { echo "FAIL: no maven-dependency-plugin in $debian_repo (libmaven-dependency-plugin-java)" && exit 1; }

# resolve NAME REPO: Maven copies the artifact from REPO into WORK/NAME/out;
# its log is WORK/NAME/mvn.log.
resolve() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cat >"$dir/pom.xml" <<POM
<project xmlns="http://maven.apache.org/POM/4.0.0">
  <modelVersion>4.0.0</modelVersion>
  <groupId>test</groupId>
  <artifactId>consumer</artifactId>
  <version>0</version>
  <packaging>pom</packaging>
  <repositories>
    <repository><id>central</id><url>file://$dir/no-central</url></repository>
    <repository><id>vok</id><url>file://$2</url>
      <releases><checksumPolicy>fail</checksumPolicy></releases></repository>
  </repositories>
  <pluginRepositories>
    <pluginRepository><id>central</id><url>file://$debian_repo</url>
      <releases><checksumPolicy>ignore</checksumPolicy></releases></pluginRepository>
  </pluginRepositories>
  <dependencies>
    <dependency><groupId>$group</groupId><artifactId>$artifact</artifactId>
      <version>$maven_version</version><type>aar</type></dependency>
  </dependencies>
</project>
POM
  # Offline, with only file: repositories allowed.
  mvn -B -o -Daether.offline.protocols=file -Dmaven.repo.local="$dir/local" -f "$dir/pom.xml" \
    "org.apache.maven.plugins:maven-dependency-plugin:$plugin:copy-dependencies" \
    -DoutputDirectory="$dir/out" >"$dir/mvn.log" 2>&1
}

if resolve good "$repo"; then
  got="$work/good/out/$artifact-$maven_version.aar"
  cmp -s "$got" "$aar" || fail "Maven handed back other bytes than $aar"
  grep -q "Downloaded from vok: file://$repo/" "$work/good/mvn.log" || fail "Maven did not take the AAR from $repo"
else
  tail -n 30 "$work/good/mvn.log"
  fail "Maven did not resolve $group:$artifact:$maven_version:aar from $repo"
fi

python3 - "$repo" "$group" "$artifact" "$maven_version" "$aar" <<'PY' || failed=1
import hashlib, json, sys
import xml.etree.ElementTree as ET
from pathlib import Path
repo, group, artifact, version, aar = sys.argv[1:]
module_dir = Path(repo, *group.split("."), artifact)
base = module_dir / version / f"{artifact}-{version}"
failures = []
ns = {"m": "http://maven.apache.org/POM/4.0.0"}
pom = ET.parse(f"{base}.pom").getroot()
for field, want in (("groupId", group), ("artifactId", artifact), ("version", version), ("packaging", "aar")):
    got = pom.findtext(f"m:{field}", namespaces=ns)
    if got != want:
        failures.append(f"the POM's {field} is {got}, not {want}")
if "published-with-gradle-metadata" not in Path(f"{base}.pom").read_text():
    failures.append("the POM does not point Gradle to the module metadata")
module = json.loads(Path(f"{base}.module").read_text())
if module.get("formatVersion") != "1.1":
    failures.append(f"module metadata format {module.get('formatVersion')}")
component = module.get("component", {})
if (component.get("group"), component.get("module"), component.get("version")) != (group, artifact, version):
    failures.append(f"the module metadata's component is {component}")
data = Path(aar).read_bytes()
usages = set()
for variant in module.get("variants", []):
    attributes = variant.get("attributes", {})
    usages.add(attributes.get("org.gradle.usage"))
    if attributes.get("org.gradle.libraryelements") != "aar":
        failures.append(f"variant {variant.get('name')} is not an aar")
    for entry in variant.get("files", []):
        if entry.get("url") != f"{artifact}-{version}.aar" or entry.get("size") != len(data):
            failures.append(f"variant {variant.get('name')} names {entry.get('url')} of {entry.get('size')} bytes")
        for algorithm in ("sha512", "sha256", "sha1", "md5"):
            if entry.get(algorithm) != hashlib.new(algorithm, data).hexdigest():
                failures.append(f"variant {variant.get('name')}: wrong {algorithm}")
if usages != {"java-api", "java-runtime"}:
    failures.append(f"the module metadata's variants are for {sorted(map(str, usages))}")
files = [p for p in module_dir.rglob("*") if p.is_file() and p.suffix not in (".md5", ".sha1", ".sha256", ".sha512")]
for path in files:
    for algorithm in ("md5", "sha1", "sha256", "sha512"):
        sums = Path(f"{path}.{algorithm}")
        if not sums.is_file() or sums.read_text().strip() != hashlib.new(algorithm, path.read_bytes()).hexdigest():
            failures.append(f"{sums.name} is missing or wrong")
names = sorted(p.relative_to(module_dir).as_posix() for p in files)
want = sorted(["maven-metadata.xml"] + [f"{version}/{artifact}-{version}.{kind}" for kind in ("aar", "pom", "module")])
if names != want:
    failures.append(f"the repository holds {names}, not {want}")
for failure in failures:
    print(f"FAIL: {failure}")
sys.exit(1 if failures else 0)
PY

# The same repository with the AAR's checksum spoiled: Maven must refuse it.
cp -r "$repo" "$work/spoiled-repo"
spoiled="$work/spoiled-repo/${group//.//}/$artifact/$maven_version/$artifact-$maven_version.aar"
echo 0000000000000000000000000000000000000000 >"$spoiled.sha1"
if resolve spoiled "$work/spoiled-repo"; then
  fail "Maven took an AAR whose checksum is wrong"
elif ! grep -q "Checksum validation failed" "$work/spoiled/mvn.log"; then
  tail -n 20 "$work/spoiled/mvn.log"
  fail "Maven failed on the spoiled checksum for another reason"
fi

[ "$failed" -eq 0 ] && echo "maven: $group:$artifact:$maven_version resolved from $repo, the AAR's own bytes"
exit "$failed"
