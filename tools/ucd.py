"""Reading the Unicode Character Database files shared by the table generators.

The generators import this module from their own directory; each decides for
itself which code points and versions it keeps.
"""


def data_lines(path):
    """Yield the fields of every data line of a UCD file, comments removed."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_range(text):
    """(first, last) of "0041" or "0041..005A"."""
    if ".." in text:
        first, last = text.split("..")
        return int(first, 16), int(last, 16)
    cp = int(text, 16)
    return cp, cp


def ranges(path):
    """(first, last, remaining fields) of every data line of a UCD file."""
    for fields in data_lines(path):
        first, last = code_range(fields[0])
        yield first, last, fields[1:]


def unicode_data(path):
    """(first, last, fields) of every entry of UnicodeData.txt.

    A "<..., First>" / "<..., Last>" pair is one entry spanning its range,
    with the fields of the Last line; any other line is one code point."""
    pending_first = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            cp = int(fields[0], 16)
            if fields[1].endswith(", First>"):
                pending_first = cp
                continue
            first = pending_first if fields[1].endswith(", Last>") else cp
            pending_first = None
            yield first, cp, fields
