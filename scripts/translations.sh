#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation files, translations/gaussbell_<language>.ts, and the sources' texts.
#   scripts/translations.sh update   reads every text marked for translation in toolkit/ and
#                                    window/ into each .ts file: new texts come in unfinished,
#                                    texts gone from the sources go out. Then translate the
#                                    unfinished ones (Qt Linguist, or any editor).
#   scripts/translations.sh check    does the same into scratch copies, and fails naming every
#                                    text that is new or unfinished for a language (the test
#                                    command runs it).
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
[ -x "$lupdate" ] || { echo "lupdate not found (Debian package qt6-l10n-tools)" >&2; exit 1; }

# Locations off: a moved line changes no translation file.
update() {
    "$lupdate" -silent -locations none -no-obsolete -source-language en \
        -target-language "$2" toolkit window -ts "$1"
}

case "${1:-}" in
update)
    for ts in translations/gaussbell_*.ts; do
        language=$(basename "$ts" .ts)
        update "$ts" "${language#gaussbell_}"
    done
    ;;
check)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    status=0
    for ts in translations/gaussbell_*.ts; do
        language=$(basename "$ts" .ts)
        language=${language#gaussbell_}
        cp "$ts" "$scratch/"
        update "$scratch/$(basename "$ts")" "$language"
        python3 - "$scratch/$(basename "$ts")" "$language" "$ts" <<'PYTHON' || status=1
import sys
import xml.etree.ElementTree as ElementTree

path, language, shown = sys.argv[1:4]
unfinished = []
for context in ElementTree.parse(path).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") == "unfinished" or not (translation.text or "").strip():
            unfinished.append(f"  {name}: {message.findtext('source')!r}")
if unfinished:
    print(f"{len(unfinished)} text(s) in {shown} without a {language} translation:", file=sys.stderr)
    print("\n".join(unfinished), file=sys.stderr)
    print("Run scripts/translations.sh update, then translate them (docs/translating.md).", file=sys.stderr)
    sys.exit(1)
PYTHON
        if ! diff -q "$ts" "$scratch/$(basename "$ts")" >/dev/null; then
            echo "$ts: texts gone from the sources are still in it; run scripts/translations.sh update" >&2
            status=1
        fi
    done
    [ $status -eq 0 ] && echo "translations: every text has its translation"
    exit $status
    ;;
*)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
