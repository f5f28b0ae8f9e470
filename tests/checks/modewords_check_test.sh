#!/usr/bin/env bash
# The mode-word check passes a tree whose only assignments stand in the
# allowed places and fails one where a stray assignment was planted.
set -uo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/ui" "$scratch/core" "$scratch/masterdata"
printf 'void f() { CurrentScreen = t; EditMode.clear(); }\n' > "$scratch/ui/screenhost.cpp"
printf 'void g() { SubMode = s; }\n' > "$scratch/core/modewords.cpp"
printf 'bool h() { return CurrentScreen == t || a.EditMode == b; } // EditMode = x\n' > "$scratch/masterdata/reader.cpp"
if ! bash "$check" "$scratch"; then
    echo "the check refused a tree without stray assignments"
    exit 1
fi

printf 'void planted() {\n    EditMode = QStringLiteral("ADD");\n}\n' > "$scratch/masterdata/planted.cpp"
output=$(bash "$check" "$scratch")
if [ $? -eq 0 ]; then
    echo "the check passed a planted assignment"
    exit 1
fi
if ! grep -q 'masterdata/planted.cpp:2:' <<<"$output"; then
    echo "the check did not name the planted line: $output"
    exit 1
fi
echo "ok"
