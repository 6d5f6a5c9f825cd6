#!/usr/bin/env python3
"""Quick check of the packaged game content in assets/.

Level files (assets/Stages/Stage_XX.json):
  * one JSON array of objects {"Referencia": str, "Frase": str, "Palavras": [str, ...]};
  * 5 to 8 words per level, each of letters only, 3 to 8 characters, at most one of 8;
  * every word stands in its Frase as a whole word, letter for letter, case included;
  * no word listed twice in a level (also not after upper-casing), no word inside
    another word of the same level, and no word inside the colour markup of the
    win text;
  * the same number of levels, with the same chapter and verse, in every language;
  * every level's words are all placed on the board in at least 99 % of the seeded
    board generations (default 1,000, board of X = 14 rows and Y = 10 columns),
    with the game's placement rules reproduced below.

Phrase files, nickname lists and the term table are checked for their shape too.

Exit status 0 when everything passes, 1 otherwise.
"""

import argparse
import json
import os
import random
import re
import sys
import unicodedata

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
LANGS = ["PT", "EN", "ES"]

BOARD_X = 14  # rows on screen: positions along _PosX
BOARD_Y = 10  # columns on screen: positions along _PosY
TRIES_PER_WORD = 10000
REQUIRED_RATE = 0.99

# Direction table in its fixed order: name, step along _PosX (H), step along _PosY (V).
DIRECTIONS = [("Horizontal", 1, 0), ("Vertical", 0, 1), ("Diagonal", 1, 1)]

# What the win text wraps around every coloured word.
COLOUR_MARKUP = "<color=#E70000></color>"

PHRASE_COUNT = 31
NICK_MIN_ENTRIES = 40

REQUIRED_TERMS = [
    "PT", "Palavra biblica do dia:", "Nível Completo:", "Vai!",
    "Jogar", "Menu", "Próximo", "Continuar", "Pausa", "Dica", "Criar conta", "Pular",
    "Seu nome", "Gerar apelido", "Masculino", "Feminino", "Música", "Efeitos", "Idioma",
    "Níveis", "Troféus", "Relógios", "Pausado", "Voltar ao menu", "Próximo nível",
    "Tempo esgotado", "Bem-vindo", "Como você quer ser chamado?", "Gênero",
]
TERM_LANGUAGES = ["Portuguese", "English", "Spanish"]
LANGUAGE_CODES = {"Portuguese": "PT", "English": "EN", "Spanish": "ES"}


# ---------------------------------------------------------------- board model

def upper_one_for_one(text):
    """Upper-case character by character, never changing the length."""
    out = []
    for ch in text:
        up = ch.upper()
        out.append(up if len(up) == 1 else ch)
    return "".join(out)


def code_units(text):
    """Number of 16-bit code units (one board cell each)."""
    return len(text.encode("utf-16-le")) // 2


def draw(rng, upper):
    """Integer from [0, upper); an upper bound of 0 or below gives 0."""
    if upper <= 0:
        return 0
    return rng.randrange(0, upper)


def words_to_find(words):
    return [upper_one_for_one(w) for w in words if w is not None and w.strip() != ""]


def place_one(maze, word, X, Y, rng):
    """Place one word on maze[posY][posX]; True when placed."""
    n = code_units(word)
    for _ in range(TRIES_PER_WORD):
        _name, H, V = DIRECTIONS[rng.randrange(0, len(DIRECTIONS))]
        if n + 1 > X or n + 1 > Y:
            continue
        r = draw(rng, Y - (n + 1) * V)  # start _PosY
        c = draw(rng, X - (n + 1) * H)  # start _PosX
        # The start cell s = maze[r][c] has _PosX = c and _PosY = r.
        if c + n >= X or r + n >= Y:
            continue
        if any(maze[r + i * V][c + i * H] != "" for i in range(n)):
            continue
        for i in range(n):
            maze[r + i * V][c + i * H] = word
        return True
    return False


def generate_board(words, X, Y, rng):
    """One board generation; returns the number of words that found no place."""
    maze = [["" for _ in range(X)] for _ in range(Y)]
    unplaced = 0
    for word in list(words_to_find(words)):
        if not place_one(maze, word, X, Y, rng):
            unplaced += 1
    return unplaced


def placement_rate(words, generations, base_seed, X=BOARD_X, Y=BOARD_Y):
    full = 0
    for g in range(generations):
        rng = random.Random(base_seed + g)
        if generate_board(words, X, Y, rng) == 0:
            full += 1
    return full / generations


# ---------------------------------------------------------------- helpers

class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append("%s: %s" % (where, message))


def load_json(path, report):
    rel = os.path.relpath(path, ROOT)
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        report.error(rel, "cannot read (%s)" % e)
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(rel, "starts with a byte-order mark")
        raw = raw[3:]
    try:
        return json.loads(raw.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        report.error(rel, "not valid UTF-8 JSON (%s)" % e)
        return None


def is_nfc(text):
    return unicodedata.normalize("NFC", text) == text


def whole_word_in(word, text):
    return re.search(r"(?<!\w)" + re.escape(word) + r"(?!\w)", text) is not None


def chapter_verse(reference):
    m = re.search(r"(\d+:\d+(?:-\d+)?)$", reference or "")
    return m.group(1) if m else None


# ---------------------------------------------------------------- level files

def check_level_file(lang, report, generations, base_seed, rates):
    path = os.path.join(ASSETS, "Stages", "Stage_%s.json" % lang)
    rel = os.path.relpath(path, ROOT)
    data = load_json(path, report)
    if data is None:
        return None
    if not isinstance(data, list) or not data:
        report.error(rel, "not a non-empty JSON array")
        return None
    refs = []
    for index, level in enumerate(data):
        where = "%s level %d" % (rel, index + 1)
        if not isinstance(level, dict):
            report.error(where, "not a JSON object")
            refs.append(None)
            continue
        keys = set(level.keys())
        if keys != {"Referencia", "Frase", "Palavras"}:
            report.error(where, "keys must be Referencia, Frase, Palavras (got %s)" % sorted(keys))
        ref = level.get("Referencia")
        frase = level.get("Frase")
        words = level.get("Palavras")
        if not isinstance(ref, str) or not ref.strip():
            report.error(where, "Referencia missing or not a text")
            ref = ""
        if not isinstance(frase, str) or not frase.strip():
            report.error(where, "Frase missing or not a text")
            frase = ""
        refs.append(ref)
        if not is_nfc(ref) or not is_nfc(frase):
            report.error(where, "text not in NFC form")
        if not isinstance(words, list) or not all(isinstance(w, str) for w in words):
            report.error(where, "Palavras missing or not an array of texts")
            continue
        if not 5 <= len(words) <= 8:
            report.error(where, "%d words (5 to 8 required)" % len(words))
        eights = 0
        for w in words:
            if not w or not all(ch.isalpha() for ch in w):
                report.error(where, "word %r is not made of letters only" % w)
                continue
            if not is_nfc(w):
                report.error(where, "word %r not in NFC form" % w)
            n = code_units(w)
            if n < 3 or n > 8:
                report.error(where, "word %r has %d letters (3 to 8 allowed)" % (w, n))
            if n == 8:
                eights += 1
            if not whole_word_in(w, frase):
                report.error(where, "word %r does not stand in the Frase letter for letter" % w)
            if w in COLOUR_MARKUP:
                report.error(where, "word %r occurs inside the colour markup" % w)
        if eights > 1:
            report.error(where, "%d words of 8 letters (at most one)" % eights)
        if len(set(words)) != len(words):
            report.error(where, "a word is listed twice")
        elif len(set(upper_one_for_one(w) for w in words)) != len(words):
            report.error(where, "two words are the same once upper-cased")
        for a in words:
            for b in words:
                if a != b and a in b:
                    report.error(where, "word %r lies inside word %r" % (a, b))
        rate = placement_rate(words, generations, base_seed)
        rates.append((rate, lang, index + 1, ref))
        if rate < REQUIRED_RATE:
            report.error(where, "all words placed in only %.1f %% of %d boards (%.0f %% required)"
                         % (rate * 100, generations, REQUIRED_RATE * 100))
    return refs


# ---------------------------------------------------------------- other content

def check_phrase_file(lang, report):
    path = os.path.join(ASSETS, "DayPhrase", "FraseDia_%s.json" % lang)
    rel = os.path.relpath(path, ROOT)
    data = load_json(path, report)
    if data is None:
        return None
    if not isinstance(data, list):
        report.error(rel, "not a JSON array")
        return None
    if len(data) != PHRASE_COUNT:
        report.error(rel, "%d records (%d required)" % (len(data), PHRASE_COUNT))
    refs = []
    for index, rec in enumerate(data):
        where = "%s record %d" % (rel, index + 1)
        if not isinstance(rec, dict) or set(rec.keys()) != {"Referencia", "Frase"}:
            report.error(where, "must be an object with Referencia and Frase only")
            refs.append(None)
            continue
        ref, frase = rec["Referencia"], rec["Frase"]
        if not isinstance(ref, str) or not ref.strip() or not isinstance(frase, str) or not frase.strip():
            report.error(where, "Referencia and Frase must be non-empty texts")
        elif not is_nfc(ref) or not is_nfc(frase):
            report.error(where, "text not in NFC form")
        refs.append(ref if isinstance(ref, str) else None)
    return refs


def check_nick_list(name, report):
    path = os.path.join(ASSETS, "AutomaticNicks", name + ".txt")
    rel = os.path.relpath(path, ROOT)
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        report.error(rel, "cannot read (%s)" % e)
        return
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(rel, "starts with a byte-order mark")
    if b"\r" in raw:
        report.error(rel, "contains CR characters (LF line ends required)")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        report.error(rel, "not UTF-8")
        return
    if not text.endswith("\n"):
        report.error(rel, "last line does not end with LF")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if any(line.strip() == "" or line != line.strip() for line in lines):
        report.error(rel, "blank line or surrounding blanks in an entry")
    entries = [line for line in lines if line]
    if len(entries) < NICK_MIN_ENTRIES:
        report.error(rel, "%d entries (%d required)" % (len(entries), NICK_MIN_ENTRIES))
    if len(set(entries)) != len(entries):
        report.error(rel, "an entry is listed twice")
    if not all(is_nfc(e) for e in entries):
        report.error(rel, "entry not in NFC form")


def check_terms(report):
    path = os.path.join(ASSETS, "Localization", "Terms.json")
    rel = os.path.relpath(path, ROOT)
    data = load_json(path, report)
    if data is None:
        return
    if not isinstance(data, dict) or set(data.keys()) != {"languages", "terms"}:
        report.error(rel, "must be an object with languages and terms")
        return
    langs = data["languages"]
    expected = [{"name": "Portuguese", "code": "pt"}, {"name": "English", "code": "en"},
                {"name": "Spanish", "code": "es"}]
    if langs != expected:
        report.error(rel, "languages must be %s" % expected)
    terms = data["terms"]
    if not isinstance(terms, dict):
        report.error(rel, "terms must be an object")
        return
    for key in REQUIRED_TERMS:
        if key not in terms:
            report.error(rel, "term %r missing" % key)
    for key, tr in terms.items():
        if not isinstance(tr, dict) or set(tr.keys()) != set(TERM_LANGUAGES):
            report.error(rel, "term %r must give Portuguese, English and Spanish" % key)
            continue
        for lang, value in tr.items():
            if not isinstance(value, str) or value == "":
                report.error(rel, "term %r has no %s text" % (key, lang))
            elif not is_nfc(value):
                report.error(rel, "term %r, %s: not in NFC form" % (key, lang))
    code_term = terms.get("PT")
    if isinstance(code_term, dict):
        for lang, code in LANGUAGE_CODES.items():
            if code_term.get(lang) != code:
                report.error(rel, "term 'PT' must be %r in %s" % (code, lang))


def compare_references(kind, refs_by_lang, report):
    counts = {lang: len(refs) for lang, refs in refs_by_lang.items() if refs is not None}
    if len(set(counts.values())) > 1:
        report.error(kind, "different numbers of records per language: %s" % counts)
        return
    langs = [lang for lang in LANGS if refs_by_lang.get(lang) is not None]
    if len(langs) < 2:
        return
    for i in range(counts[langs[0]]):
        verses = {lang: chapter_verse(refs_by_lang[lang][i]) for lang in langs}
        if None in verses.values() or len(set(verses.values())) != 1:
            report.error(kind, "record %d: chapter and verse differ between languages %s"
                         % (i + 1, {lang: refs_by_lang[lang][i] for lang in langs}))


# ---------------------------------------------------------------- main

def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--generations", type=int, default=1000,
                        help="seeded board generations per level (default 1000)")
    parser.add_argument("--seed", type=int, default=0, help="first seed (default 0)")
    parser.add_argument("--verbose", action="store_true", help="print every level's rate")
    args = parser.parse_args(argv)

    report = Report()
    rates = []
    level_refs = {}
    phrase_refs = {}
    for lang in LANGS:
        level_refs[lang] = check_level_file(lang, report, args.generations, args.seed, rates)
        phrase_refs[lang] = check_phrase_file(lang, report)
        check_nick_list("Adjetivos" + lang, report)
        check_nick_list("Pronomes" + lang, report)
    check_terms(report)
    compare_references("level files", level_refs, report)
    compare_references("phrase files", phrase_refs, report)

    for lang in LANGS:
        refs = level_refs.get(lang)
        if refs is not None:
            lang_rates = [r for r in rates if r[1] == lang]
            worst = min(lang_rates) if lang_rates else None
            if worst:
                print("Stage_%s: %d levels, lowest placement rate %.1f %% (level %d, %s)"
                      % (lang, len(refs), worst[0] * 100, worst[2], worst[3]))
    if args.verbose:
        for rate, lang, level, ref in sorted(rates):
            print("  %5.1f %%  %s level %2d  %s" % (rate * 100, lang, level, ref))
    if rates:
        worst = min(rates)
        print("Lowest placement rate over all levels: %.1f %% (%s level %d, %s; %d generations each, %d x %d board)"
              % (worst[0] * 100, worst[1], worst[2], worst[3], args.generations, BOARD_X, BOARD_Y))

    if report.errors:
        print("\n%d problem(s):" % len(report.errors))
        for e in report.errors:
            print("  " + e)
        return 1
    print("All content checks passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
