#!/usr/bin/env python3
"""Writes a notice screen's Qt Designer form from its control table.

The table (tab-separated, '#' starts a comment line) has one row per control:

  name  kind  left  top  width  height  tab  max  caption  back  fore  flags  group

- kind: label, text, multiline, list, option, button, frame, line
- left, top, width, height: twips on the client area (15 twips = 1 pixel)
- tab: place in the tab order (0 first), empty for controls that take no focus
- max: typing limit of a text box, empty for none
- caption: design caption of labels, options and buttons, exact (blanks kept)
- back, fore: #RRGGBB or empty
- flags: comma-separated: hidden, disabled
- group: the frame whose option group an option belongs to (one QButtonGroup per frame)

Frames and lines are written first so that every other control lies above them.

Usage: gen_screen_ui.py TABLE --class T11Screen --title "..." --size 11880x8484 \
           --back '#C0C0C0' > form.ui
"""
import argparse
import math
import sys
import xml.etree.ElementTree as ET

TWIPS_PER_PIXEL = 15


def px(twips):
    return math.floor(int(twips) / TWIPS_PER_PIXEL + 0.5)


def prop(parent, name, kind, value, stdset=True):
    p = ET.SubElement(parent, 'property', name=name)
    if not stdset:
        p.set('stdset', '0')
    ET.SubElement(p, kind).text = str(value)
    return p


def rect_prop(parent, l, t, w, h):
    p = ET.SubElement(parent, 'property', name='geometry')
    r = ET.SubElement(p, 'rect')
    for tag, v in (('x', l), ('y', t), ('width', w), ('height', h)):
        ET.SubElement(r, tag).text = str(v)


def palette_prop(parent, roles):
    """roles: list of (role, '#RRGGBB') set for the active and inactive groups."""
    p = ET.SubElement(parent, 'property', name='palette')
    pal = ET.SubElement(p, 'palette')
    for group in ('active', 'inactive', 'disabled'):
        g = ET.SubElement(pal, group)
        for role, colour in roles:
            if group == 'disabled' and role in ('Text', 'WindowText'):
                continue  # keep the greyed text of a disabled control
            cr = ET.SubElement(g, 'colorrole', role=role)
            br = ET.SubElement(cr, 'brush', brushstyle='SolidPattern')
            c = ET.SubElement(br, 'color', alpha='255')
            ET.SubElement(c, 'red').text = str(int(colour[1:3], 16))
            ET.SubElement(c, 'green').text = str(int(colour[3:5], 16))
            ET.SubElement(c, 'blue').text = str(int(colour[5:7], 16))


CLASSES = {
    'label': 'kn::FormLabel',
    'text': 'kn::LimitedLineEdit',
    'multiline': 'QPlainTextEdit',
    'list': 'kn::ListCombo',
    'option': 'kn::OptionButton',
    'button': 'QPushButton',
    'frame': 'QFrame',
    'line': 'QFrame',
}


def read_table(path):
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cells = line.split('\t')
            cells += [''] * (13 - len(cells))
            keys = ('name', 'kind', 'left', 'top', 'width', 'height', 'tab', 'max', 'caption',
                    'back', 'fore', 'flags', 'group')
            rows.append(dict(zip(keys, cells)))
    return rows


def widget(parent, r):
    kind = r['kind']
    w = ET.SubElement(parent, 'widget', {'class': CLASSES[kind], 'name': r['name']})
    rect_prop(w, px(r['left']), px(r['top']), px(r['width']), px(r['height']))
    flags = [f for f in r['flags'].split(',') if f]
    if 'disabled' in flags:
        prop(w, 'enabled', 'bool', 'false')
    if 'hidden' in flags:
        prop(w, 'visible', 'bool', 'false')
    roles = []
    if kind == 'frame':
        ET.SubElement(ET.SubElement(w, 'property', name='frameShape'), 'enum').text = 'QFrame::Box'
        ET.SubElement(ET.SubElement(w, 'property', name='frameShadow'), 'enum').text = 'QFrame::Sunken'
    elif kind == 'line':
        ET.SubElement(ET.SubElement(w, 'property', name='frameShape'), 'enum').text = 'QFrame::NoFrame'
        prop(w, 'autoFillBackground', 'bool', 'true')
        roles.append(('Window', r['fore']))
    elif kind == 'label':
        prop(w, 'text', 'string', r['caption'])
        ET.SubElement(ET.SubElement(w, 'property', name='alignment'), 'set').text = \
            'Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop'
        # A label tall enough for two lines wraps its words; a one-line header never does.
        prop(w, 'wordWrap', 'bool', 'true' if int(r['height']) >= 300 else 'false')
        if r['back']:
            prop(w, 'autoFillBackground', 'bool', 'true')
            roles.append(('Window', r['back']))
        if r['fore']:
            roles.append(('WindowText', r['fore']))
    elif kind in ('option', 'button'):
        prop(w, 'text', 'string', r['caption'])
        if kind == 'button':
            # No button is pressed by Enter: none is a default button.
            prop(w, 'autoDefault', 'bool', 'false')
            prop(w, 'default', 'bool', 'false')
        else:
            prop(w, 'autoExclusive', 'bool', 'false')
        if r['fore']:
            roles.append(('WindowText', r['fore']))
        if r['group']:
            a = ET.SubElement(w, 'attribute', name='buttonGroup')
            ET.SubElement(a, 'string').text = r['group'] + 'Group'
    elif kind == 'text':
        if r['max']:
            prop(w, 'maxLength', 'number', r['max'])
    elif kind == 'multiline':
        prop(w, 'tabChangesFocus', 'bool', 'true')
        ET.SubElement(ET.SubElement(w, 'property', name='lineWrapMode'), 'enum').text = \
            'QPlainTextEdit::WidgetWidth'
    elif kind == 'list':
        prop(w, 'editable', 'bool', 'true')
        ET.SubElement(ET.SubElement(w, 'property', name='insertPolicy'), 'enum').text = \
            'QComboBox::NoInsert'
    if kind in ('text', 'multiline', 'list'):
        if r['back']:
            roles.append(('Base', r['back']))
        if r['fore']:
            roles.append(('Text', r['fore']))
    if roles:
        palette_prop(w, roles)
    return w


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('table')
    ap.add_argument('--class', dest='cls', required=True)
    ap.add_argument('--title', required=True)
    ap.add_argument('--size', required=True, help='client area in twips, WxH')
    ap.add_argument('--back', default='')
    args = ap.parse_args()

    rows = read_table(args.table)
    names = [r['name'] for r in rows]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit('duplicate control names: ' + ', '.join(sorted(dup)))

    ui = ET.Element('ui', version='4.0')
    ET.SubElement(ui, 'class').text = args.cls
    top = ET.SubElement(ui, 'widget', {'class': 'QDialog', 'name': args.cls})
    wt, ht = args.size.split('x')
    rect_prop(top, 0, 0, px(wt), px(ht))
    prop(top, 'windowTitle', 'string', args.title)
    if args.back:
        palette_prop(top, [('Window', args.back)])

    behind = [r for r in rows if r['kind'] in ('frame', 'line')]
    # The large frames first, then the small ones, so a small frame is drawn over a large one.
    behind.sort(key=lambda r: -int(r['width']) * int(r['height']))
    for r in behind + [r for r in rows if r['kind'] not in ('frame', 'line')]:
        widget(top, r)

    cw = ET.SubElement(ui, 'customwidgets')
    for cls, base, header in (('kn::FormLabel', 'QLabel', 'screens/common/form_label.h'),
                              ('kn::LimitedLineEdit', 'QLineEdit', 'screens/common/limited_line_edit.h'),
                              ('kn::ListCombo', 'QComboBox', 'screens/common/list_combo.h'),
                              ('kn::OptionButton', 'QRadioButton', 'screens/common/option_button.h')):
        c = ET.SubElement(cw, 'customwidget')
        ET.SubElement(c, 'class').text = cls
        ET.SubElement(c, 'extends').text = base
        ET.SubElement(c, 'header').text = header

    tabbed = sorted((r for r in rows if r['tab'] != ''), key=lambda r: int(r['tab']))
    ts = ET.SubElement(ui, 'tabstops')
    for r in tabbed:
        ET.SubElement(ts, 'tabstop').text = r['name']

    ET.SubElement(ui, 'resources')
    ET.SubElement(ui, 'connections')
    groups = sorted({r['group'] for r in rows if r['group']})
    if groups:
        bg = ET.SubElement(ui, 'buttongroups')
        for g in groups:
            ET.SubElement(bg, 'buttongroup', name=g + 'Group')

    ET.indent(ui, space=' ')
    sys.stdout.write('<?xml version="1.0" encoding="UTF-8"?>\n')
    sys.stdout.write(ET.tostring(ui, encoding='unicode'))
    sys.stdout.write('\n')


if __name__ == '__main__':
    main()
