#!/usr/bin/env python3
"""Writes a program that fails when a library does not export what its
public headers export.

Tests link the static twins, where visibility does not matter, so a
declaration marked for export whose definition ended up hidden in the shared
library (say, because the .cpp defining it included another header of the
same name) would go unnoticed until a caller links. The program written here
is linked against the shared library alone, and checks that what it finds
there comes from that library (not from another one defining the name):

  * every exported free function and variable has its address taken (a
    function's cast to its declared type, so that the right overload is
    taken): a hidden or missing definition fails the link, naming it;
  * an exported member of a class that is not exported itself is used the
    same way (through a member pointer, or for a constructor a placement new
    that is never run);
  * an exported class may have private, overloaded or implicit members, so
    its symbols are taken from the library's own objects instead: every
    strong definition belonging to it (and, for an instantiation that the
    headers declare `extern template`, its weak ones too, as callers use the
    library's copies of those), and its vtable and typeinfo. The program
    looks each up with dlsym() and fails, naming each missing one.

The headers are read after preprocessing (declarations made by macros, such
as an X-macro over a .def file, are seen as the compiler sees them), by a
small tokenizer that tracks namespaces, extern "C" blocks and class scopes by
their braces and skips function bodies. Exported templates' own declarations
are skipped, as no address can be taken of them. A declaration marked for
export that the parser cannot read stops the generator with its header and
line.

Usage: gen_export_check.py --cxx COMPILER --nm NM --library NAME
           --soname FILE --include DIR [--dep-include DIR ...]
           --objects ARCHIVE_OR_OBJECT... --output FILE.cpp
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys


class CheckError(Exception):
    pass


# --- Tokens -----------------------------------------------------------------

class Token:
    __slots__ = ('text', 'file', 'line', 'space')

    def __init__(self, text, file, line, space):
        self.text, self.file, self.line, self.space = text, file, line, space


# Strings and characters are whole tokens; '>>' stays two tokens so that it
# can close two template argument lists.
TOKEN_RE = re.compile(r'''
    (?P<ws>\s+)
  | (?P<tok>(?:u8|u|U|L)?"(?:\\.|[^"\\])*"
          | (?:u8|u|U|L)?'(?:\\.|[^'\\])*'
          | [A-Za-z_]\w*
          | \.?\d(?:[eEpP][+-]|[\w.'])*
          | ::|->\*|->|\.\.\.|&&|\|\||\+\+|--|<=>|[-+*/%^&|!=<>]=|[][(){};,.?:~#<>=+\-*/%^&|!@$`\\])
''', re.X)
LINE_MARKER_RE = re.compile(r'#\s*(\d+)\s+"((?:\\.|[^"\\])*)"')


def own_tokens(preprocessed, include_dir):
    """The tokens of the preprocessed text that come from include_dir, each
    with its file relative to the directory above the library's."""
    include_dir = os.path.realpath(include_dir) + os.sep
    root = os.path.dirname(os.path.dirname(os.path.dirname(include_dir)))
    tokens, paths = [], {}
    file, line, keep = '', 0, False
    for text in preprocessed.split('\n'):
        line += 1
        if text.startswith('#'):
            marker = LINE_MARKER_RE.match(text)
            if marker:  # the next line is line N of that file
                line = int(marker.group(1)) - 1
                name = marker.group(2)
                if name not in paths:
                    paths[name] = os.path.realpath(name)
                keep = paths[name].startswith(include_dir)
                file = os.path.relpath(paths[name], root) if keep else name
            continue  # else a #pragma, kept by the preprocessor
        if not keep:
            continue
        pos, space = 0, True
        while pos < len(text):
            m = TOKEN_RE.match(text, pos)
            if not m:
                raise CheckError(f'{file}:{line}: cannot read the text at "{text[pos:pos + 20]}"')
            pos = m.end()
            if m.group('ws'):
                space = True
                continue
            tokens.append(Token(m.group('tok'), file, line, space))
            space = False
    return tokens


def render(tokens):
    """The source text of tokens, with a space wherever there was one."""
    out = []
    for i, t in enumerate(tokens):
        if i and t.space:
            out.append(' ')
        out.append(t.text)
    return ''.join(out)


def texts(tokens):
    return [t.text for t in tokens]


def matching(tokens, i, open_, close):
    """Index of the token closing the bracket opened at tokens[i]."""
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j].text == open_:
            depth += 1
        elif tokens[j].text == close:
            depth -= 1
            if depth == 0:
                return j
    raise CheckError(f'{where(tokens[i])}: unbalanced "{open_}"')


def where(token):
    return f'{token.file}:{token.line}'


def strip_attributes(tokens):
    """tokens without __attribute__((...)) and [[...]]; and whether one of
    them gave default visibility."""
    out, exported, i = [], False, 0
    while i < len(tokens):
        t = tokens[i].text
        if t in ('__attribute__', '__attribute') and i + 1 < len(tokens) and tokens[i + 1].text == '(':
            end = matching(tokens, i + 1, '(', ')')
        elif t == '[' and i + 1 < len(tokens) and tokens[i + 1].text == '[':
            end = matching(tokens, i, '[', ']')
        else:
            out.append(tokens[i])
            i += 1
            continue
        body = texts(tokens[i:end + 1])
        for k, word in enumerate(body):
            if word.strip('_') == 'visibility' and body[k + 1:k + 3] == ['(', '"default"']:
                exported = True
        i = end + 1
    return out, exported


def has_export(tokens):
    return strip_attributes(tokens)[1]


def split_top_level(tokens, separator):
    """tokens split at each separator outside brackets and template
    arguments. A '<' opens template arguments after a name."""
    parts, current, depth, angle = [], [], 0, 0
    for k, tok in enumerate(tokens):
        t = tok.text
        if t in '([{':
            depth += 1
        elif t in ')]}':
            depth -= 1
        elif depth == 0 and t == '<' and k and (tokens[k - 1].text[0].isalpha() or tokens[k - 1].text[0] == '_'):
            angle += 1
        elif depth == 0 and t == '>' and angle:
            angle -= 1
        if t == separator and depth == 0 and angle == 0:
            parts.append(current)
            current = []
        else:
            current.append(tok)
    parts.append(current)
    return parts


# --- Declarations -----------------------------------------------------------

SPECIFIERS = {'extern', 'static', 'inline', 'virtual', 'explicit', 'constexpr', '__extension__'}


class Function:
    """An exported function: name, return type, parameters (without their
    defaults) and the qualifiers that are part of its type."""

    def __init__(self, name, ret, params, qualifiers, noexcept, trailing_return, is_static, is_virtual,
                 deleted, inline, origin):
        self.name, self.ret, self.params = name, ret, params
        self.qualifiers, self.noexcept, self.trailing_return = qualifiers, noexcept, trailing_return
        self.is_static, self.is_virtual, self.deleted, self.inline = is_static, is_virtual, deleted, inline
        self.origin = origin

    def pointer_type(self, scope=''):
        """The type of a pointer to it, e.g. "int (*)(const char* name)"."""
        star = f'{scope}::*' if scope else '*'
        text = f'{self.ret} ({star})({self.params})'
        for extra in (self.qualifiers, self.noexcept):
            if extra:
                text += ' ' + extra
        if self.trailing_return:
            text += ' -> ' + self.trailing_return
        return text


def parameters_without_defaults(tokens):
    params = []
    for param in split_top_level(tokens, ','):
        for k, tok in enumerate(param):
            if tok.text == '=':
                param = param[:k]
                break
        params.append(render(param))
    return ', '.join(params)


def parse_function(tokens, open_paren, origin):
    """The function declared by tokens, whose parameters open at
    tokens[open_paren]; tokens hold no attributes and no body."""
    close = matching(tokens, open_paren, '(', ')')
    head = tokens[:open_paren]
    # The name: "operator" and what follows it, else the last identifier
    # (with a "~" before it for a destructor).
    start = len(head) - 1
    for k, tok in enumerate(head):
        if tok.text == 'operator':
            start = k
            break
    else:
        if start < 0 or not (head[start].text[0].isalpha() or head[start].text[0] == '_'):
            raise CheckError(f'{origin}: cannot find the name of this exported function')
        if start > 0 and head[start - 1].text == '~':
            start -= 1
    while start >= 2 and head[start - 1].text == '::':
        start -= 2
    name = render(head[start:]).strip()
    words = [t for t in head[:start] if t.text not in SPECIFIERS]
    ret = render(words).strip()
    if not ret and name.startswith('operator ') and name.split()[1] not in ('new', 'delete'):
        ret = name[len('operator '):]  # a conversion function returns the type it names
    head_words = set(texts(head[:start]))
    params = tokens[open_paren + 1:close]

    rest = tokens[close + 1:]
    qualifiers, noexcept, trailing_return, deleted = [], '', '', False
    k = 0
    while k < len(rest):
        t = rest[k].text
        if t in ('const', 'volatile', '&', '&&'):
            qualifiers.append(t)
            k += 1
        elif t in ('noexcept', 'throw'):
            end = k
            if k + 1 < len(rest) and rest[k + 1].text == '(':
                end = matching(rest, k + 1, '(', ')')
            noexcept = render(rest[k:end + 1])
            k = end + 1
        elif t == '->':
            end = k + 1
            while end < len(rest) and rest[end].text not in ('override', 'final', '=', ':'):
                end += 1
            trailing_return = render(rest[k + 1:end]).strip()
            k = end
        elif t in ('override', 'final'):
            k += 1
        elif t == '=' and k + 1 < len(rest) and rest[k + 1].text in ('0', 'default', 'delete'):
            deleted = rest[k + 1].text == 'delete'
            k += 2
        elif t == ':':  # member initializers of a constructor defined here
            break
        elif t in ('asm', '__asm__') and k + 1 < len(rest) and rest[k + 1].text == '(':
            k = matching(rest, k + 1, '(', ')') + 1
        else:
            raise CheckError(f'{origin}: cannot read "{render(rest[k:])}" after the parameters of {name}')
    return Function(name, ret, parameters_without_defaults(params), ' '.join(qualifiers), noexcept,
                    trailing_return, 'static' in head_words, 'virtual' in head_words or 'override' in texts(rest),
                    deleted, bool(head_words & {'inline', 'constexpr'}), origin)


def declarator_paren(tokens):
    """Index of the "(" opening a function's parameters, or None for a
    variable; outside template arguments."""
    angle = 0
    for k, tok in enumerate(tokens):
        t = tok.text
        prev = tokens[k - 1].text if k else ''
        if prev == 'operator':
            continue  # operator<, operator(), ...
        if t == '<' and (prev[:1].isalpha() or prev[:1] == '_'):
            angle += 1
        elif t == '>' and angle:
            angle -= 1
        elif t in ('=', '[', '{') and angle == 0:
            return None
        elif t == '(' and angle == 0:
            if prev in ('decltype', 'alignas', '__typeof__', 'typeof'):
                return None  # a type; no function declarator before it (not needed so far)
            return k
    return None


def variable_name(tokens, origin):
    """The (possibly qualified) name that tokens declare as a variable."""
    end = len(tokens)
    for k, tok in enumerate(tokens):
        if tok.text in ('=', '[', '{'):
            end = k
            break
    k = end - 1
    if k < 0 or not (tokens[k].text[0].isalpha() or tokens[k].text[0] == '_'):
        raise CheckError(f'{origin}: cannot find the name of this exported variable')
    start = k
    while start >= 2 and tokens[start - 1].text == '::':
        start -= 2
    return render(tokens[start:end]).strip()


# --- Scopes -----------------------------------------------------------------

class Scope:
    def __init__(self, kind, name='', parent=None, exported=False, template=False, access='public'):
        self.kind, self.name, self.exported, self.access = kind, name, exported, access
        self.template = template or (parent is not None and parent.template)
        self.anonymous = parent is not None and (parent.anonymous or (kind == 'namespace' and not name))
        if parent is None or not name:
            self.qualified = parent.qualified if parent else ''
        else:
            self.qualified = f'{parent.qualified}::{name}' if parent.qualified else name
        # The namespace a class lives in (generated code goes there).
        self.namespace = self.qualified if kind == 'namespace' else (parent.namespace if parent else '')


class Headers:
    """What the public headers export."""

    def __init__(self):
        self.functions = []  # (namespace, Function)
        self.variables = []  # (qualified name, origin)
        self.members = []  # (class Scope, Function or data member name, origin)
        self.classes = {}  # qualified name -> origin
        self.templates = {}  # qualified name -> origin
        self.instantiations = set()  # "Name<args>" without spaces

    def read(self, tokens):
        scopes = [Scope('namespace')]
        decl, nest, i = [], 0, 0
        while i < len(tokens):
            tok = tokens[i]
            t = tok.text
            scope = scopes[-1]
            if t in ('(', '[') or (t == '{' and nest):
                nest += 1
            elif t in (')', ']') or (t == '}' and nest):
                nest -= 1
            elif t == ';':
                if nest:
                    raise CheckError(f'{where(tok)}: ";" inside brackets')
                self.declaration(decl, scope, body=False)
                decl = []
                i += 1
                continue
            elif t == '{':
                opened = self.open_scope(decl, scope)
                if opened:
                    scopes.append(opened)
                    decl = []
                else:
                    # A function body, an initializer or an enumeration.
                    self.declaration(decl, scope, body=True)
                    i = matching(tokens, i, '{', '}')
                    if i + 1 < len(tokens) and tokens[i + 1].text in ';,':
                        decl = [tokens[i]]  # the rest of the declaration up to ";" is read as no export
                    else:
                        decl = []
                i += 1
                continue
            elif t == '}':
                if len(scopes) == 1:
                    raise CheckError(f'{where(tok)}: "}}" closes nothing')
                closed = scopes.pop()
                decl = [tok] if closed.kind == 'class' else []
                i += 1
                continue
            elif t == ':' and scope.kind == 'class' and texts(decl) in (['public'], ['protected'], ['private']):
                scope.access = decl[0].text
                decl = []
                i += 1
                continue
            decl.append(tok)
            i += 1

    def open_scope(self, head, scope):
        """The scope that head (the tokens before a "{") opens, or None for a
        function body, an initializer or an enumeration."""
        words = texts(head)
        origin = where(head[0]) if head else '?'
        if words[:1] == ['namespace'] or words[:2] == ['inline', 'namespace']:
            if has_export(head):
                raise CheckError(f'{origin}: an exported namespace is not supported; export its declarations')
            names = [w for w in words if w not in ('inline', 'namespace', '::')]
            for name in names or ['']:
                scope = Scope('namespace', name, scope)
            return scope
        if words[:1] == ['extern'] and len(words) == 2 and words[1] in ('"C"', '"C++"'):
            return Scope('extern_c', '', scope)
        template = False
        while head and head[0].text == 'template' and len(head) > 1 and head[1].text == '<':
            head = head[matching_angle(head, 1) + 1:]
            template = True
        if head and head[0].text == 'typedef':
            head = head[1:]
        if not head or head[0].text not in ('class', 'struct', 'union'):
            return None
        key = head[0].text
        rest, exported = strip_attributes(head[1:])
        name_end = 0
        while name_end < len(rest) and rest[name_end].text not in ('final', ':'):
            if rest[name_end].text == '<':
                name_end = matching_angle(rest, name_end)
            name_end += 1
        name_tokens = rest[:name_end]
        if 'alignas' in texts(name_tokens):
            raise CheckError(f'{origin}: cannot read this class head')
        if len(name_tokens) > 1 and '<' not in texts(name_tokens) and '::' not in texts(name_tokens):
            return None  # "struct X x {...}": a variable
        name = render(name_tokens).strip()
        access = 'private' if key == 'class' else 'public'
        opened = Scope('class', name, scope, exported, template, access)
        if exported and name and not scope.anonymous:
            if '<' in name:
                raise CheckError(f'{origin}: an exported specialization ({name}) is not supported')
            if opened.template:
                self.templates.setdefault(opened.qualified, origin)
            elif not scope.template:
                self.classes.setdefault(opened.qualified, origin)
        return opened

    def declaration(self, decl, scope, body):
        """Records what decl (a declaration or the head of a definition)
        exports."""
        if decl and decl[0].text == '}':
            decl = decl[1:]  # declarators after a class body
        if decl[:2] and texts(decl[:2]) == ['extern', '"C"']:
            decl = decl[2:]
        if not decl:
            return
        words = texts(decl)
        origin = where(decl[0])
        if words[:2] == ['extern', 'template'] and len(words) > 3 and words[2] in ('class', 'struct'):
            name, _ = strip_attributes(decl[3:])
            qualified = render(name).strip()
            if scope.qualified and not qualified.startswith('::'):
                qualified = f'{scope.qualified}::{qualified}'
            self.instantiations.add(qualified.lstrip(':').replace(' ', ''))
            return
        tokens, exported = strip_attributes(decl)
        if not exported or scope.template or scope.anonymous:
            return
        if scope.kind == 'class' and scope.exported:
            return  # the class's symbols are checked
        words = texts(tokens)
        if words[:1] == ['template']:
            return  # a template: no address to take
        if words[:1] == ['enum']:
            return  # an enumeration: no symbol of its own
        if 'friend' in words or words[:1] in (['typedef'], ['using']):
            raise CheckError(f'{origin}: cannot check this exported declaration ("{render(tokens)}"): '
                             'export a function at namespace scope or the class instead')
        if words[:1] in (['class'], ['struct'], ['union']) and '(' not in words:
            if len(tokens) == 2:  # a declaration of an exported class defined elsewhere
                self.classes.setdefault(f'{scope.qualified}::{words[1]}'.lstrip(':'), origin)
                return
            raise CheckError(f'{origin}: cannot read this exported declaration: "{render(tokens)}"')
        if scope.kind == 'class' and scope.access != 'public':
            raise CheckError(f'{origin}: an exported {scope.access} member of {scope.qualified}, which is not '
                             'exported, cannot be checked: export the class or make the member public')
        paren = declarator_paren(tokens)
        if paren is not None and paren + 1 < len(tokens) and tokens[paren + 1].text in ('*', '&', '^'):
            # "R (*name)(...)": a pointer to a function, a variable.
            inner = matching(tokens, paren, '(', ')')
            if inner + 1 >= len(tokens) or tokens[inner + 1].text != '(':
                raise CheckError(f'{origin}: cannot read this exported declarator: "{render(tokens)}"')
            name = variable_name(tokens[paren + 2:inner], origin)
            paren = None
        elif paren is None:
            name = variable_name(tokens, origin)
        if paren is None:
            if 'inline' in words or 'constexpr' in words:
                return  # each caller has its own copy
            if scope.kind == 'class':
                if 'static' not in words:
                    raise CheckError(f'{origin}: an exported data member that is not static: "{render(tokens)}"')
                self.members.append((scope, name, origin))
            else:
                self.variables.append((qualify(scope, name), origin))
            return
        function = parse_function(tokens, paren, origin)
        if function.deleted or function.inline or body:
            return  # nothing of the library's: callers compile their own copy
        if scope.kind == 'class':
            if function.is_virtual:
                raise CheckError(f'{origin}: {scope.qualified}::{function.name} is virtual and exported from a '
                                 'class that is not: export the class')
            self.members.append((scope, function, origin))
        else:
            if not function.ret:
                raise CheckError(f'{origin}: cannot find the return type of {function.name}')
            self.functions.append((scope.namespace, function))


def matching_angle(tokens, i):
    """Index of the ">" closing the template brackets opened at tokens[i]
    (a ">" inside parentheses or brackets compares and does not close)."""
    angle, nest = 0, 0
    for j in range(i, len(tokens)):
        t = tokens[j].text
        if t in ('(', '['):
            nest += 1
        elif t in (')', ']'):
            nest -= 1
        elif t == '<' and nest == 0:
            angle += 1
        elif t == '>' and nest == 0:
            angle -= 1
            if angle == 0:
                return j
    raise CheckError(f'{where(tokens[i])}: unbalanced "<"')


def qualify(scope, name):
    return f'::{scope.qualified}::{name}' if scope.qualified else f'::{name}'


# --- Symbols of the library's objects ---------------------------------------

VTABLE_PREFIXES = ('vtable for ', 'VTT for ', 'typeinfo for ', 'typeinfo name for ')
THUNK_PREFIXES = ('non-virtual thunk to ', 'virtual thunk to ', 'covariant return thunk to ')
OTHER_PREFIXES = ('guard variable for ', 'TLS init function for ', 'TLS wrapper function for ',
                  'construction vtable for ', 'reference temporary ', 'transaction clone for ')


def nm_commands(nm, objects):
    """The commands listing the global definitions in objects, mangled and
    demangled ("-P" prints "name type value [size]", in the same order)."""
    return [[nm, '--defined-only', '-P'] + objects, [nm, '--defined-only', '-P', '-C'] + objects]


def defined_symbols(plain_listing, demangled_listing):
    """(type, mangled, demangled) of every global definition listed."""
    symbols = {}
    for plain, demangled in zip(plain_listing.split('\n'), demangled_listing.split('\n')):
        fields = plain.split(' ')
        if len(fields) < 3 or plain.endswith(':'):
            continue  # an archive member's heading
        mangled, kind = fields[0], fields[1]
        if kind not in 'TDBRVW':
            continue  # local, undefined-weak, unique or indirect: never checked
        name = re.sub(r' [A-Za-z?-] [0-9a-f]+( [0-9a-f]+)?$', '', demangled)  # the name may hold spaces
        symbols.setdefault(mangled, (kind, mangled, name))
    return list(symbols.values())


def scopes_of(qualified):
    """The enclosing scopes of a demangled name, outermost first:
    "A::B<int>::f(int) const" gives ["A", "A::B<int>"]; a return type before
    the name (as function templates have) is skipped."""
    parts, depth, k, begin, component = [], 0, 0, 0, 0
    while k < len(qualified):
        c = qualified[k]
        if depth == 0 and k == component and qualified.startswith('operator', k):
            break  # the rest names an operator, whose characters mean nothing here
        if c == '<':
            depth += 1
        elif c == '>':
            depth -= 1
        elif depth == 0 and c == ' ' and not parts:
            begin = component = k + 1  # what came before was a return type
        elif depth == 0 and c in '( ':
            break
        elif depth == 0 and qualified.startswith('::', k):
            parts.append(qualified[begin:k])
            component = k + 2
            k += 1
        k += 1
    return parts


def class_symbols(symbols, headers):
    """The symbols that the exported classes must have in the shared library,
    as (mangled, demangled), in the order of their demangled names."""
    classes, templates = set(headers.classes), set(headers.templates)
    instantiations = headers.instantiations
    picked = []
    for kind, mangled, name in symbols:
        if '::' not in name and not name.startswith(VTABLE_PREFIXES):
            continue  # a free function or variable
        vague = kind in 'VW'
        owners, whole = None, False
        for prefix in VTABLE_PREFIXES:
            if name.startswith(prefix):
                owned = name[len(prefix):]
                owners, whole = scopes_of(owned + '::x'), True
                break
        if owners is None:
            if name.startswith(OTHER_PREFIXES):
                continue
            for prefix in THUNK_PREFIXES:
                if name.startswith(prefix):
                    name_rest = name[len(prefix):]
                    break
            else:
                name_rest = name
            owners = scopes_of(name_rest)
        for owner in owners:
            plain = re.sub(r'<.*>$', '', owner)
            if owner in classes:
                # Inline members stay hidden (-fvisibility-inlines-hidden); the
                # vtable and typeinfo follow the class.
                if not vague or (whole and owner == owners[-1]):
                    picked.append((mangled, name))
                    break
            elif plain in templates and plain != owner:
                if not vague or owner.replace(' ', '') in instantiations:
                    picked.append((mangled, name))
                    break
    return sorted(picked, key=lambda s: s[1])


# --- The program ------------------------------------------------------------

PROGRAM_HEAD = '''\
// Generated by tools/gen_export_check.py from the public headers of {library}:
// links and runs only when {soname} exports everything they export.
{includes}
#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace qd_export_check {{
using AnyFunction = void (*)();

// Keeps a value alive so that what it refers to must be linked.
volatile unsigned char sink = 0;
template <class T> void Keep(const T& value) {{
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (unsigned i = 0; i < sizeof value; ++i) sink = bytes[i];
}}

// Construction through a constructor of the given parameters: never run, it
// makes the link need that constructor.
template <class T, class Signature> struct Constructor;
template <class T, class... P> struct Constructor<T, void(P...)> {{
  static void Run(void* storage, P... args) {{ ::new (storage) T(static_cast<P&&>(args)...); }}
}};
template <class T> void Destroy(T* object) {{ object->T::~T(); }}

int problems = 0;

// Whether address lies in the library itself rather than in another library
// (or the program) defining the same name.
bool InLibrary(const void* address) {{
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return true;  // e.g. thread-local data
  const char* slash = std::strrchr(info.dli_fname, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : info.dli_fname, "{soname}") == 0;
}}

void CheckFunction(AnyFunction address, const char* name, const char* origin) {{
  if (!InLibrary(reinterpret_cast<const void*>(address))) {{
    std::fprintf(stderr, "%s: %s is not defined in {soname}\\n", origin, name);
    ++problems;
  }}
}}

void CheckSymbol(const char* mangled) {{
  void* address = dlsym(RTLD_DEFAULT, mangled);
  if (address != nullptr && InLibrary(address)) return;
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::fprintf(stderr, "not exported by {soname}: %s (%s)\\n", demangled != nullptr ? demangled : mangled,
               mangled);
  std::free(demangled);
  ++problems;
}}
}}  // namespace qd_export_check
'''


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def write_program(args, headers, symbols, header_names):
    out = [PROGRAM_HEAD.format(library=args.library, soname=args.soname,
                               includes='\n'.join(f'#include "{h}"' for h in header_names))]
    # (namespace, name, body, origin) of each function that main calls; its
    # namespace is reopened so that the declared types are found as in the
    # header.
    entries = []
    for n, (namespace, function) in enumerate(headers.functions):
        qualified = f'::{namespace}::{function.name}' if namespace else f'::{function.name}'
        address = f'static_cast<{function.pointer_type()}>(&{qualified})'
        entries.append((namespace, f'qd_export_check_function_{n}',
                        f'  ::qd_export_check::CheckFunction(reinterpret_cast<::qd_export_check::AnyFunction>(\n'
                        f'      {address}),\n'
                        f'      {c_string(function.name)}, {c_string(function.origin)});\n', function.origin))
    if headers.variables:
        body = ''.join(f'  ::qd_export_check::Keep(&{name});  // {origin}\n'
                       for name, origin in headers.variables)
        entries.append(('', 'qd_export_check_variables', body, 'the exported variables'))
    for n, (scope, member, origin) in enumerate(headers.members):
        cls = f'::{scope.qualified}'
        if isinstance(member, str):
            use = f'&{cls}::{member}'
        elif member.name == scope.name.split('<')[0]:
            use = f'&::qd_export_check::Constructor<{cls}, void({member.params})>::Run'
        elif member.name.startswith('~'):
            use = f'&::qd_export_check::Destroy<{cls}>'
        else:
            pointer = member.pointer_type('' if member.is_static else cls)
            use = f'static_cast<{pointer}>(&{cls}::{member.name})'
        entries.append((scope.namespace, f'qd_export_check_member_{n}', f'  ::qd_export_check::Keep({use});\n',
                        origin))

    current = ''
    for namespace, name, body, origin in entries:
        if namespace != current:
            if current:
                out.append(f'}}  // namespace {current}\n')
            if namespace:
                out.append(f'namespace {namespace} {{\n')
            current = namespace
        out.append(f'// {origin}\nvoid {name}() {{\n{body}}}\n')
    if current:
        out.append(f'}}  // namespace {current}\n')

    out.append('\n// The symbols of the exported classes, as the library\'s objects define them.\n'
               'const char* const kClassSymbols[] = {\n')
    for mangled, _ in symbols:
        out.append(f'    "{mangled}",\n')
    out.append('    nullptr};\n\nint main() {\n')
    for namespace, name, _, _ in entries:
        out.append(f'  {namespace + "::" if namespace else ""}{name}();\n')
    out.append('  for (const char* const* symbol = kClassSymbols; *symbol != nullptr; ++symbol)\n'
               '    ::qd_export_check::CheckSymbol(*symbol);\n')
    summary = summary_line(args.library, headers, symbols)
    out.append(f'  std::printf("%s\\n", {c_string(summary)});\n'
               '  if (::qd_export_check::problems != 0) {\n'
               f'    std::fprintf(stderr, "{args.soname}: %d exported symbol(s) missing\\n",\n'
               '                 ::qd_export_check::problems);\n'
               '    return 1;\n  }\n  return 0;\n}\n')
    return ''.join(out), summary


def summary_line(library, headers, symbols):
    return (f'{library}: {len(headers.functions)} functions, {len(headers.variables)} variables, '
            f'{len(headers.members)} members of unexported classes, '
            f'{len(headers.classes) + len(headers.templates)} classes '
            f'({len(headers.templates)} templates, {len(headers.instantiations)} extern instantiations), '
            f'{len(symbols)} class symbols checked')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--cxx', required=True, help='the C++ compiler, to preprocess the headers')
    parser.add_argument('--nm', default='nm')
    parser.add_argument('--library', required=True, help='the library target, for messages')
    parser.add_argument('--soname', required=True, help='the file name the library is loaded by')
    parser.add_argument('--include', required=True, help="the library's public include directory")
    parser.add_argument('--dep-include', action='append', default=[], help='include directory of a dependency')
    parser.add_argument('--objects', nargs='+', required=True, help="the library's static archive or objects")
    parser.add_argument('--output', required=True)
    args = parser.parse_args()

    header_names = sorted(f for f in os.listdir(args.include) if f.endswith(('.h', '.hpp')))
    unit = ''.join(f'#include "{h}"\n' for h in header_names)
    preprocess = [args.cxx, '-std=c++17', '-E', '-x', 'c++', '-I', args.include]
    for d in args.dep_include:
        preprocess += ['-I', d]
    preprocess.append('-')
    # The compiler and nm run side by side.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        commands = [(preprocess, unit)] + [(c, None) for c in nm_commands(args.nm, args.objects)]
        runs = [pool.submit(subprocess.run, command, input=text, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            universal_newlines=True)
                for command, text in commands]
        pre, plain, demangled = [run.result() for run in runs]
    for what, result in (('preprocessing the public headers', pre), ('listing the symbols', plain),
                         ('listing the symbols', demangled)):
        if result.returncode != 0:
            raise CheckError(f'{what} of {args.library} failed:\n{result.stderr}')

    headers = Headers()
    headers.read(own_tokens(pre.stdout, args.include))
    symbols = class_symbols(defined_symbols(plain.stdout, demangled.stdout), headers)
    program, summary = write_program(args, headers, symbols, header_names)
    # An unchanged program keeps its time stamp, so it is not compiled again.
    old = None
    if os.path.exists(args.output):
        with open(args.output) as f:
            old = f.read()
    if old != program:
        tmp = args.output + '.tmp'
        with open(tmp, 'w') as f:
            f.write(program)
        os.replace(tmp, args.output)
    print(summary)


if __name__ == '__main__':
    try:
        main()
    except CheckError as error:
        sys.exit(f'gen_export_check.py: {error}')
