#!/usr/bin/env python3
"""Writes src/text/CountryTexts.cpp, the country names of the text table (ids 199 to 439).

The translations come from Debian's iso-codes package (ISO 3166 names with their gettext
catalogues: apt-get install iso-codes); the English column keeps the names of the 2006 list that
the country table's order is built on. Names the catalogues lack, or give in an inverted or
official form that reads badly in a list, are set below per language; so are short forms of the
names too wide for the menus' country entry, which shows the code and the name between its arrows
in the medium font.

The order of the ids is a contract with the country table and with stored high scores: this
script checks it against the English names instead of changing it.

Usage: make_country_texts.py [output]   (default: src/text/CountryTexts.cpp beside this tool)
"""
import gettext
import json
import os
import sys

ISO = '/usr/share/iso-codes/json/iso_3166-1.json'
LOCALES = '/usr/share/locale'
LANGS = ['fr', 'de', 'it', 'es', 'ru']

# Country codes in id order (id 200 + position).
CODES = '''AF AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BV BR IO BN
BG BF BI KH CM CA CV KY CF TD CL CN CX CC CO KM CG CD CK CR CI HR CU CY CZ DK DJ DM DO TP EC EG SV GQ
ER EE ET FK FO FJ FI FR FX GF PF TF GA GM GE DE GH GI GR GL GD GP GU GT GN GW GY HT HM VA HN HK HU IS
IN ID IR IQ IE IL IT JM JP JO KZ KE KI KP KR KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT
MH MQ MR MU YT MX FM MD MC MN MS MA MZ MM NA NR NP NL AN NC NZ NI NE NG NU NF MP NO OM PK PW PA PG PY
PE PH PN PL PT PR QA RE RO RU RW KN LC VC WS SM ST SA SN SC SL SG SK SI SB SO ZA GS ES LK SH PM SD SR
SJ SZ SE CH SY TW TJ TZ TH TG TK TO TT TN TR TM TC TV UG UA AE GB US UM UY UZ VU VE VN VG VI WF EH YE
RS ME ZM ZW'''.split()

# English names of the 2006 list where today's catalogue differs, and the game's own short forms.
ENGLISH = {
    'BA': 'Bosnia and Herzegowina', 'BO': 'Bolivia', 'CV': 'Cape Verde', 'CC': 'Cocos Islands',
    'CI': "Cote d'Ivoire", 'CZ': 'Czech Republic', 'TP': 'East Timor', 'FK': 'Falkland Islands / Malvinas',
    'FX': 'France, Metropolitan', 'HM': 'Heard and Mc Donald Islands', 'VA': 'Holy See / Vatican City State',
    'KP': 'Korea, North', 'KR': 'Korea, South', 'LY': 'Libyan Arab Jamahiriya', 'MO': 'Macau', 'MK': 'F.Y.R.O.M.',
    'AN': 'Netherlands Antilles', 'RE': 'Reunion', 'GS': 'South Georgia / South Sandwich Islands',
    'SH': 'St. Helena', 'PM': 'St. Pierre and Miquelon', 'SJ': 'Svalbard and Jan Mayen Islands', 'SZ': 'Swaziland',
    'TW': 'Taiwan', 'TR': 'Turkey', 'VE': 'Venezuela', 'WF': 'Wallis and Futuna Islands',
}
# Names whose place in the id order is not their alphabetical one.
OUT_OF_ORDER = {'MK', 'RS', 'ME'}

OVERRIDES = {
    'fr': {
        'BV': 'Île Bouvet', 'BO': 'Bolivie', 'KY': 'Îles Caïmans', 'CX': 'Île Christmas', 'CC': 'Îles Cocos',
        'CK': 'Îles Cook', 'CZ': 'République tchèque', 'TP': 'Timor oriental', 'FK': 'Îles Malouines',
        'FO': 'Îles Féroé', 'FX': 'France métropolitaine', 'HM': 'Îles Heard-et-MacDonald', 'VA': 'Vatican',
        'IR': 'Iran', 'KP': 'Corée du Nord', 'KR': 'Corée du Sud', 'LA': 'Laos', 'LY': 'Libye', 'MK': 'ARYM',
        'FM': 'Micronésie', 'MD': 'Moldavie', 'AN': 'Antilles néerlandaises', 'NF': 'Île Norfolk',
        'RE': 'La Réunion', 'RU': 'Russie', 'SB': 'Îles Salomon', 'GS': 'Géorgie du Sud et Sandwich du Sud',
        'SH': 'Sainte-Hélène', 'SJ': 'Svalbard et Jan Mayen', 'SZ': 'Swaziland', 'SY': 'Syrie', 'TW': 'Taïwan',
        'TZ': 'Tanzanie', 'TR': 'Turquie', 'TC': 'Îles Turques-et-Caïques', 'VE': 'Venezuela', 'VN': 'Viêt Nam',
        'VI': 'Îles Vierges américaines', 'CV': 'Cap-Vert', 'GQ': 'Guinée équatoriale', 'CD': 'République démocratique du Congo',
        'CG': 'Congo', 'UM': 'Îles mineures éloignées des États-Unis', 'WF': 'Wallis-et-Futuna', 'SV': 'Salvador',
        'MO': 'Macao', 'BN': 'Brunei', 'BY': 'Biélorussie', 'IO': "Territoire britannique de l'océan Indien",
    },
    'de': {
        'BO': 'Bolivien', 'CZ': 'Tschechische Republik', 'TP': 'Osttimor', 'FK': 'Falklandinseln',
        'FX': 'Frankreich (Mutterland)', 'HM': 'Heard und McDonaldinseln', 'VA': 'Vatikanstadt', 'IR': 'Iran',
        'KP': 'Nordkorea', 'KR': 'Südkorea', 'LA': 'Laos', 'LY': 'Libyen', 'MK': 'EJRM', 'FM': 'Mikronesien',
        'MD': 'Moldawien', 'AN': 'Niederländische Antillen', 'RU': 'Russland', 'GS': 'Südgeorgien / Südl. Sandwichinseln',
        'SH': 'St. Helena', 'SJ': 'Svalbard und Jan Mayen', 'SZ': 'Swasiland', 'SY': 'Syrien', 'TW': 'Taiwan',
        'TZ': 'Tansania', 'TR': 'Türkei', 'VE': 'Venezuela', 'UM': 'United States Minor Outlying Islands',
        'CX': 'Weihnachtsinsel', 'BN': 'Brunei', 'CC': 'Kokosinseln', 'KY': 'Kaimaninseln', 'FO': 'Färöer',
        'UM': 'Amerikanische Überseeinseln', 'BV': 'Bouvetinsel',
    },
    'it': {
        'TP': 'Timor Est', 'FK': 'Isole Falkland', 'FX': 'Francia metropolitana', 'VA': 'Città del Vaticano',
        'KP': 'Corea del Nord', 'KR': 'Corea del Sud', 'MK': 'ERJM', 'AN': 'Antille olandesi', 'CZ': 'Repubblica Ceca',
        'SZ': 'Swaziland', 'TW': 'Taiwan', 'TR': 'Turchia', 'CC': 'Isole Cocos', 'GS': 'Georgia del Sud e Sandwich Australi',
        'SH': "Sant'Elena", 'VG': 'Isole Vergini britanniche', 'VI': 'Isole Vergini americane', 'UM': 'Isole minori degli Stati Uniti',
        'CD': 'Repubblica Democratica del Congo', 'SY': 'Siria', 'RU': 'Russia', 'LY': 'Libia', 'MD': 'Moldavia',
        'IO': "Territorio britannico dell'Oceano Indiano", 'GQ': 'Guinea Equatoriale', 'SV': 'El Salvador',
        'MP': 'Isole Marianne Settentrionali', 'BO': 'Bolivia', 'VE': 'Venezuela', 'CF': 'Repubblica Centrafricana',
    },
    'es': {
        'BM': 'Bermudas', 'CI': 'Costa de Marfil', 'CZ': 'República Checa', 'TP': 'Timor Oriental', 'FK': 'Islas Malvinas',
        'FX': 'Francia metropolitana', 'VA': 'Ciudad del Vaticano', 'IR': 'Irán', 'KP': 'Corea del Norte', 'KR': 'Corea del Sur',
        'LA': 'Laos', 'LY': 'Libia', 'MK': 'ARYM', 'FM': 'Micronesia', 'MD': 'Moldavia', 'AN': 'Antillas Neerlandesas',
        'KM': 'Comoras', 'CD': 'República Democrática del Congo', 'RU': 'Rusia', 'SH': 'Santa Elena', 'SZ': 'Suazilandia',
        'SY': 'Siria', 'TW': 'Taiwán', 'TZ': 'Tanzania', 'TN': 'Túnez', 'TR': 'Turquía', 'VG': 'Islas Vírgenes Británicas',
        'VI': 'Islas Vírgenes de los Estados Unidos', 'MV': 'Maldivas', 'SR': 'Surinam', 'CC': 'Islas Cocos',
        'BF': 'Burkina Faso', 'BO': 'Bolivia', 'VE': 'Venezuela', 'BN': 'Brunéi', 'AS': 'Samoa Americana', 'SA': 'Arabia Saudita', 'SJ': 'Svalbard y Jan Mayen', 'MQ': 'Martinica',
        'UM': 'Islas periféricas menores de EE. UU.', 'GS': 'Islas Georgias del Sur y Sandwich del Sur',
    },
    'ru': {
        'CZ': 'Чехия', 'TP': 'Восточный Тимор', 'FK': 'Фолклендские острова', 'FX': 'Метрополия Франции',
        'HM': 'Острова Херд и Макдональд', 'VA': 'Ватикан', 'IR': 'Иран', 'KP': 'Северная Корея', 'KR': 'Южная Корея',
        'LA': 'Лаос', 'MK': 'БЮР Македония', 'FM': 'Микронезия', 'MD': 'Молдавия', 'AN': 'Нидерландские Антильские острова',
        'RU': 'Россия', 'SH': 'Остров Святой Елены', 'SZ': 'Свазиленд', 'SY': 'Сирия', 'TW': 'Тайвань', 'TR': 'Турция',
        'UM': 'Внешние малые острова США', 'US': 'Соединённые Штаты', 'GB': 'Великобритания', 'VE': 'Венесуэла',
        'CF': 'Центральноафриканская Республика', 'DO': 'Доминиканская Республика', 'MP': 'Северные Марианские острова',
        'VG': 'Британские Виргинские острова', 'VI': 'Виргинские острова (США)', 'WF': 'Уоллис и Футуна',
        'CC': 'Кокосовые острова', 'BN': 'Бруней', 'IO': 'Брит. территория в Индийском океане',
        'SB': 'Соломоновы острова', 'TF': 'Французские Южные территории', 'KN': 'Сент-Китс и Невис',
        'GS': 'Южная Георгия и Сандвичевы о-ва', 'CD': 'Демократическая Республика Конго',
        'AE': 'Объединённые Арабские Эмираты', 'CI': 'Кот-д’Ивуар', 'VN': 'Вьетнам', 'TZ': 'Танзания', 'BO': 'Боливия',
        'LY': 'Ливия', 'HK': 'Гонконг', 'MO': 'Макао', 'AS': 'Американское Самоа', 'PN': 'Острова Питкэрн',
        'YT': 'Майотта', 'TC': 'Острова Теркс и Кайкос', 'KY': 'Острова Кайман',
    },
}

MAX_LENGTH = 47
CODE_PAGES = {'fr': 'cp1252', 'de': 'cp1252', 'it': 'cp1252', 'es': 'cp1252', 'ru': 'cp1251'}


def fail(message):
    sys.exit('make_country_texts: ' + message)


def cpp_literal(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'text', 'CountryTexts.cpp')
    if len(CODES) != 240:
        fail('expected 240 codes, have %d' % len(CODES))
    entries = {e['alpha_2']: e for e in json.load(open(ISO))['3166-1']}
    catalogues = {l: gettext.translation('iso_3166-1', localedir=LOCALES, languages=[l]) for l in LANGS}
    history = {l: gettext.translation('iso_3166-3', localedir=LOCALES, languages=[l]) for l in LANGS}

    rows = [('NONE', ['not specified', 'non précisé', 'keine Angabe', 'non specificato', 'sin especificar',
                      'not specified'])]
    for code in CODES:
        entry = entries.get(code)
        english = ENGLISH.get(code) or (entry and entry['name'])
        if not english:
            fail('no English name for ' + code)
        names = [english]
        for lang in LANGS:
            name = OVERRIDES[lang].get(code)
            if name is None:
                if entry is None:
                    fail('no %s name for withdrawn code %s' % (lang, code))
                name = catalogues[lang].gettext(entry['name'])
                if name == entry['name'] and lang == 'ru':
                    fail('no Russian name for ' + code)
            names.append(name)
        rows.append((code, names))

    # The id order is the English alphabetical order, but for the names placed by hand.
    sortable = [r[1][0] for r in rows[1:] if r[0] not in OUT_OF_ORDER]
    if sortable != sorted(sortable, key=str.lower):
        bad = next(a for a, b in zip(sortable, sorted(sortable, key=str.lower)) if a != b)
        fail('English names out of order near ' + bad)

    for column in range(6):
        seen = {}
        for code, names in rows:
            name = names[column]
            if name != name.strip() or not name or len(name) > MAX_LENGTH or '|' in name or '%' in name:
                fail('bad name %r (%s, column %d)' % (name, code, column))
            if column:
                name.encode(CODE_PAGES[LANGS[column - 1]])
            else:
                name.encode('ascii')
            if name in seen:
                fail('%r named twice in column %d (%s, %s)' % (name, column, seen[name], code))
            seen[name] = code

    lines = ['// Text table: country names, ids 199 to 439, one per row of the country table and in its order.',
             '// Written by tools/countrytexts/make_country_texts.py; change the names there.',
             '#include "text/TextFamilies.h"', '', 'namespace {', '',
             '// Columns: English, French, German, Italian, Spanish, Russian, English again.',
             'const TextRow ROWS[] = {']
    for index, (code, names) in enumerate(rows):
        cells = ['W(%s)' % cpp_literal(n) for n in names[:5]] + ['R(%s)' % cpp_literal(names[5]),
                                                               'W(%s)' % cpp_literal(names[0])]
        lines.append('    {%d, "COUNTRY%s", {%s}},' % (199 + index, code, ', '.join(cells)))
    lines += ['};', '', '}  // namespace', '', 'const std::span<const TextRow> countryTexts(ROWS);', '']
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


if __name__ == '__main__':
    main()
