#!/usr/bin/env python3
"""Writes the seed corpora of the text-reading fuzz targets into
fuzz/corpus/<target>/, from the inputs the library tests use. Run from the
repository root; the compact binary dictionary seeds come from
rook7_seeds.cpp (see there)."""
import codecs
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def write(target, name, data):
    d = os.path.join(ROOT, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def u16(text):
    return text.encode("utf-16-le", "surrogatepass")


# UTF converters: a size byte, then text read as bytes/units/words.
write("convert_utf", "ascii", b"\x03hello, world")
write("convert_utf", "mixed", b"\x05" + "nä 漢字 😀 end".encode())
write("convert_utf", "edges", b"\x01\xe0\x80\x80\xed\xa0\x80\xf4\x90\x80\x80\x41\xc3")
write("convert_utf", "utf16", b"\x02" + u16("A\ud83d\ude00\udc00\ud800B"))
write("convert_utf", "utf32", b"\x04" + struct.pack("<5I", 0x41, 0x110000, 0x1F600, 0xD800, 0x42))

# Options files.
write("options_parser", "basic", b"# a comment\n\n  Dictionary   /data/x.bin  \nFlag\ttrue\n")
write("options_parser", "crlf", b"# c\r\nA 1\r\n\r\nB 2\r\nC 0x10\nD -5\nP dict-%e.bin\n")
write("options_parser", "white", "A\u3000one\nB\u00a0two\u00a0\nName été 😀\nE \xc3".encode() + b"\xc3\nlast")

# Lexicons: a capacity byte, then the file.
write("lexicon", "basic", b"\xff" + "\ufeff# comment\n \t \nab\tcd\n%skip\nword\tgloss\n".encode())
write("lexicon", "escapes", b"\x40" + b"\\u00e9t\\u00e9\n\\U0001F600x\n\\u00g1\n\\x41\n")
write("lexicon", "bad", b"\x00" + b"\xc3 x\n\u3000#c\nabc\n" + b"a" * 300 + b"\tz\n")

# Regular-expression patterns: a flags byte, a groups byte, UTF-16 units.
for i, (flags, pattern) in enumerate([
        (2, r"***:x\d"), (2, r"(?ix) a b\tc # note"), (2, r"[[:alpha:][.hyphen.][=a=]]+\y\Z"),
        (1, r"a{2,3}|(b)\1[^a-z]"), (0, r"a\{2\}\(x\)*\1"), (2, r"\u00e9\x{41}\U0001F600(?=a)(?!b)"),
        (3, r"a.b*"), (2 | 4, r"(?i)ABC\w+\S\D")]):
    write("regex_lexer", "p%d" % i, bytes([flags, 1]) + u16(pattern))

# The Unicode library's UTF streams: a sizes byte, then UTF-16 units.
write("unicode_utf", "text", b"\x37" + u16("Grüße, 世界 😀"))
write("unicode_utf", "lone", b"\x11" + u16("a\ud800b\udc00\ud83d"))
write("unicode_utf", "words", b"\xf0" + struct.pack("<4I", 0x41, 0x10FFFF, 0x110000, 0xFFFD))

# Encoding names.
for n in ["UTF-16", "utf_32", "Unicode 2.0", "ISO-10646-UCS2", "UTF16:bom", "csUnicode20:x:y"]:
    write("unicode_encoding_names", n.replace(" ", "_").replace(":", "_"), n.encode())

# Legacy charsets: the same text in each.
SAMPLE = "Tokyo 東京 日本語 中文 한국어 ｶﾀｶﾅ ABC 123 ①"
for target, codec in [("shift_jis", "cp932"), ("euc_jp", "euc_jp"), ("iso2022jp", "iso2022_jp"),
                      ("euc_cn", "gbk"), ("gb18030", "gb18030"), ("big5", "big5"),
                      ("euc_kr", "euc_kr")]:
    text = SAMPLE.encode(codec, "ignore")
    write("legacy_" + target, "sample", text)
    write("legacy_" + target, "cut", text[:7] + b"\x80\xff" + text[7:12])
write("legacy_iso2022jp", "escapes", b"\x1b$Bx\x1b(J\x7e\x1b(B\x1b$@F|\x1b(I\x31\x1b$")

# Charset table damage: file, mode, mode data, text.
write("charset_tables", "cut_jis", bytes([0, 0]) + struct.pack("<H", 1000) + b"x")
write("charset_tables", "count_big5", bytes([4, 1]) + struct.pack("<H", 0xFFFF))
write("charset_tables", "patch_ks", bytes([7, 2]) + struct.pack("<HB", 100, 0xFF) * 4 + b"\xb0\xa1")
write("charset_tables", "patch_gb18030", bytes([10, 2]) + struct.pack("<HB", 5, 0x7F) + b"\x81\x30\x81\x30")

# Text fields: a parser byte (0 base64, 1 MIME, 2 numbers, 3 registries), then the text.
for name, data in [("b64", b"\x00SGVsbG8sIHdvcmxk=="), ("b64bad", b"\x04QUJD\nRA=x"),
                   ("mime", b'\x01text/html; charset="utf-8"'), ("mimewild", b"\x05*/*;q=0.5"),
                   ("num", b"\x02 -0x7fffffffffff"), ("num2", b"\x061.5e308junk"), ("lang", b"\x03ja"),
                   ("script", b"\x07Hani"), ("name", b"\x0bJapanese")]:
    write("text_fields", name, data)

# Name-list documents: a cut byte, then the document.
GAZETTEER = (
    "<?xml version='1.0'?>\n<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n<gazetteer>"
    "<header><description>d</description><format>1</format><lang>ar</lang><script>Arab</script>"
    "<type>PERSON</type></header><entity><id>E1</id><type>PERSON</type><associated_data>x</associated_data>"
    "<names><name primary='yes' lang='ar' script='Arab'><id>N1</id><data>محمد<!-- c --></data>"
    "<transliterations><transliteration script='Latn' scheme='BGN'>Muhammad</transliteration>"
    "</transliterations></name><name script='215'><data>&amp;<![CDATA[z]]></data></name></names></entity>"
    "</gazetteer>\n")
write("xml_name_list", "gazetteer", b"\x40" + GAZETTEER.encode())
write("xml_name_list", "bom_utf16", b"\x03" + codecs.BOM_UTF16_LE + u16("<gazetteer><entity/></gazetteer>"))
write("xml_name_list", "errors", b"\x00" + "<gazetteer><entity><names><name script='latn'><data>x</data>"
      "<transliterations><transliteration scheme=''>y</transliteration></transliterations></name>"
      "</names></entity>".encode())

# SGML entity transform: UTF-16 text.
write("sgml_entity_transform", "refs", u16("a&amp;b &#65;&#x42; &eacute; &#; &#x; &amp&lt; &nosuch; &#70000;"))


# Tar archives: two members and a directory, in the GNU format.
def tar_seed():
    import io
    import tarfile
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for name, data in [("a.txt", b"hello"), ("dir/b.txt", b"x" * 100)]:
            info = tarfile.TarInfo(name)
            info.size = len(data)
            info.mtime = 0
            tar.addfile(info, io.BytesIO(data))
        info = tarfile.TarInfo("dir")
        info.type = tarfile.DIRTYPE
        info.mtime = 0
        tar.addfile(info)
        end = tar.offset
    # Two zero blocks end the archive; the record padding after them is dropped.
    return out.getvalue()[:end + 1024]


write("tar_file", "gnu", tar_seed())

# qd_regcomp and qd_regexec: two compile flags bytes, an execution byte with the
# text length, the text, then the pattern, in UTF-16 units.
for i, (flags, pattern) in enumerate([
        (2, r"^(a|b)*?c{2,5}[[:alpha:]\d](?=x)\1$"), (1, r"(ab|cd)+[^x-z]?.{3}"),
        (0, r"\(a*\)\{1,3\}b\1"), (2 | 4, r"(?i)[[.hyphen.][=e=]Ä-Ö]\m\M\y"),
        (2, r"***=a.b*"), (2 | 8, r"(?x) a b # c" + "\n" + r"(?:d|e)\u00e9\x{1F600}"),
        (2, r"((((a))))(?!b)|\B\Z\A"), (1 | 0x10, "a\nb$^")]):
    text = ["", "abcab", "xaay"][i % 3]
    write("regcomp", "p%d" % i, bytes([flags, 0, len(text) | (0x10 if i == 3 else 0)]) + u16(text) + u16(pattern))

# qd_regexec on long texts: a settings byte, the pattern's length in units,
# the pattern, then the text, in UTF-16 units.
for i, (flags, pattern, text) in enumerate([
        (0, r"((a+)\2)+b", "a" * 400 + "b"), (0, r"(a|aa)(\1|b)*x", "a" * 1500),
        (1, r"(\w+)\s+\1", "the cat sat on on the mat " * 60),
        (2, r"([a-z]+)@([a-z]+)\.(com|org)", "mail: " + "x" * 900 + "@y.org"),
        (4, r"(?:ab|a)*?c", "ab" * 1000 + "C")]):
    write("regexec", "t%d" % i, bytes([flags, len(pattern)]) + u16(pattern) + u16(text))

# Aho-Corasick: an options byte, then UTF-16 lines: patterns, the last the text.
write("aho_corasick", "names", b"\x0e" + u16("John\nJohn Smith\nsmith\nÉcole\nｶﾀ\nかた\n"
                                             "john  smith went to ecole, カタ"))
write("aho_corasick", "overlap", b"\x21" + u16("a\naa\naaa\nab\nb\n\naaaab a\tb"))

# Arabic letter engines: an engine byte, a 32-bit option word, a capacity
# byte (minus 8), then the text as units.
ARABIC = "وَالشَّمْسِ بِالْكِتَابِ مَدِينَةٌ سَأَلَ الَّذِي لِلرَّجُلِ شُكْرًا هُدىً"
write("arabic_letter_engines", "fbis", b"\x00" + struct.pack("<I", 0x4480) + b"\x14" + u16(ARABIC))
write("arabic_letter_engines", "bgn", b"\x04" + struct.pack("<I", 0x2080) + b"\x30" + u16(ARABIC))
write("arabic_letter_engines", "mts_hook", b"\x45" + struct.pack("<I", 0x1000) + b"\x40" + u16(ARABIC))
write("arabic_letter_engines", "persian", b"\x02" + struct.pack("<I", 0) + b"\x10" + u16("اَب کتاب\u200cها بِّ"))
write("arabic_letter_engines", "hamza", b"\x03" + struct.pack("<I", 0) + b"\x00" + u16("سَأَلَ ءَامَنَ مُؤْمِنٌ سَمَاءٌ"))

# Arabic numbered schemes: a scheme byte, a 32-bit option word, a 16-bit
# capacity (minus 8), a length selector byte, then the text as units.
NAMES = "عَبْدُ اللهِ نِعْمَة الدِّين أَبُو بَكْر عَمْرو ١٩٨٤ abu bakr"
for scheme, flags in [(0, 0x04000000), (1, 0x04000000), (2, 0x10), (3, 0), (4, 0), (5, 0)]:
    write("arabic_schemes", "s%d" % scheme,
          bytes([scheme]) + struct.pack("<I", flags) + struct.pack("<H", 40) + b"\x07" + u16(NAMES))
# Latin-to-Arabic engine: a mode byte (scheme, hook, 0x80 the BGN normaliser),
# a 32-bit option word, a capacity byte (minus 8), then the text as units.
LATIN = "al-shams li-abi kitaab-un samaa'a-n muHammad bi-smi ma*a ash-shams"
write("arabic_reverse_engine", "mts", b"\x02" + struct.pack("<I", 0xAA9) + b"\x40" + u16(LATIN))
write("arabic_reverse_engine", "mts_hook", b"\x2e" + struct.pack("<I", 0x6A9) + b"\x20" + u16(LATIN))
write("arabic_reverse_engine", "generic", b"\x00" + struct.pack("<I", 0x22) + b"\x30" + u16("bar ab kitaab"))
write("arabic_reverse_engine", "persian", b"\x03" + struct.pack("<I", 0x20) + b"\x18" + u16("hossein s-h +y"))
write("arabic_reverse_engine", "bgn", b"\x80" + struct.pack("<I", 0) + b"\x60" +
      u16("Madīnat al Başrah ‘Abdullah Az̧ Z̧ahrān Ţūr-e Sīnā Pā-i Kūh The Nile River"))
