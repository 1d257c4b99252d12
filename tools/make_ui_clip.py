#!/usr/bin/python3
"""Writes a deterministic 10 s "UI demo" clip for the recorder's benchmark: 150 frames of
1280x720 at 15 fps, raw rgb24, one frame after another in one file. On a flat desktop:
text typed into an editor with a blinking caret, the editor's menu dropped down with its
highlight moving down the items, a page scrolled in a reader, a landscape photo that stays
still, and a dialog dragged across the desktop over the photo. The text is anti-aliased
(DejaVu Sans where it is installed, else the library's own font), so with the photo a
frame holds far more than 256 colours.
At another rate (30 for the video's benchmark) the same 10 s are taken more often: each
frame shows the session at its own moment, moving in smaller steps.
usage: make_ui_clip.py <out.rgb> [fps]"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

W, H, FPS, FRAMES = 1280, 720, 15, 150

DESKTOP = (38, 96, 128)
TASKBAR = (32, 34, 40)
TITLE_ACTIVE = (0, 95, 184)
TITLE_INACTIVE = (150, 160, 172)
FACE = (240, 240, 240)
FRAME_LINE = (112, 112, 112)
TEXT = (24, 24, 24)
HIGHLIGHT = (0, 120, 215)

# Typing: frames 0-59; the menu open: 60-89; the page scrolled: 75-119; the dialog
# dragged: 95-149. They overlap as a real session does.
TYPE_END, MENU_FROM, MENU_TO = 60, 60, 90
SCROLL_FROM, SCROLL_TO, SCROLL_ROWS = 75, 120, 7
DRAG_FROM, DRAG_STEP = 95, (14, -2)

EDITOR = (110, 24, 650, 392)
READER = (680, 24, 1250, 400)
VIEWER = (760, 410, 1244, 676)
DIALOG_SIZE = (300, 184)
DIALOG_START = (40, 440)

TYPED = ("El informe de ventas del tercer trimestre muestra un aumento del doce por ciento "
         "respecto al anterior. Las regiones del norte crecieron más que las del sur, y la "
         "tienda en línea superó por primera vez a las físicas. Próximos pasos: revisar los "
         "precios de envío, ampliar el catálogo y preparar la campaña de invierno.")


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    path = os.path.join("/usr/share/fonts/truetype/dejavu", name)
    if os.path.exists(path):
        return ImageFont.truetype(path, size)
    return ImageFont.load_default()


UI = font(13)
UI_BOLD = font(13, bold=True)
BODY = font(15)
HEADING = font(20, bold=True)


def window(d, box, title, active):
    """A window's frame and title bar; returns the client area's top."""
    x0, y0, x1, y1 = box
    d.rectangle([x0 + 4, y0 + 4, x1 + 4, y1 + 4], fill=(24, 60, 80))  # a hard shadow, flat as themes draw it
    d.rectangle(box, fill=FACE, outline=FRAME_LINE)
    d.rectangle([x0 + 1, y0 + 1, x1 - 1, y0 + 27], fill=TITLE_ACTIVE if active else TITLE_INACTIVE)
    d.text((x0 + 10, y0 + 7), title, font=UI_BOLD, fill=(255, 255, 255))
    for k, mark in enumerate(("x", "□", "_")):
        bx = x1 - 26 - 28 * k
        d.rectangle([bx, y0 + 5, bx + 22, y0 + 23], fill=(200, 60, 50) if k == 0 and active else None)
        d.text((bx + 7, y0 + 6), mark, font=UI, fill=(255, 255, 255))
    return y0 + 28


def wrap(text, width, fnt):
    lines, line = [], ""
    for word in text.split(" "):
        trial = word if not line else line + " " + word
        if fnt.getlength(trial) <= width:
            line = trial
        else:
            lines.append(line)
            line = word
    lines.append(line)
    return lines


def desktop():
    img = Image.new("RGB", (W, H), DESKTOP)
    d = ImageDraw.Draw(img)
    for k, label in enumerate(("Equipo", "Documentos", "Papelera", "Red", "Fotos", "Notas")):
        x, y = 24, 30 + 96 * k
        d.rectangle([x + 10, y, x + 46, y + 36], fill=[(250, 204, 72), (88, 160, 230), (200, 200, 210),
                                                       (120, 200, 120), (230, 120, 90), (250, 240, 160)][k],
                    outline=(20, 40, 60))
        d.text((x + 28 - UI.getlength(label) / 2, y + 42), label, font=UI, fill=(255, 255, 255))
    d.rectangle([0, H - 40, W, H], fill=TASKBAR)
    d.rectangle([6, H - 34, 90, H - 6], fill=(60, 64, 76))
    d.text((20, H - 28), "Inicio", font=UI_BOLD, fill=(255, 255, 255))
    for k, name in enumerate(("Bloc de notas", "Lector", "Visor de fotos")):
        x = 110 + 170 * k
        d.rectangle([x, H - 34, x + 160, H - 6], fill=(70, 76, 92) if k == 0 else (48, 52, 62))
        d.text((x + 12, H - 28), name, font=UI, fill=(230, 230, 230))
    d.text((W - 60, H - 28), "10:42", font=UI, fill=(230, 230, 230))
    return img


def landscape(w, h):
    """A synthetic photo: a sky gradient with a sun's glow, shaded hills, a lake with
    ripples and a field of smooth grass texture; no noise, every colour computed."""
    img = Image.new("RGB", (w, h))
    px = img.load()
    horizon = int(h * 0.52)
    sun_x, sun_y = w * 0.72, h * 0.22

    def clamp(v):
        return max(0, min(255, int(v)))

    for y in range(h):
        for x in range(w):
            ridge1 = horizon - 38 - 26 * math.sin(x / 53.0 + 0.7) - 12 * math.sin(x / 17.0)
            ridge2 = horizon - 8 - 14 * math.sin(x / 31.0 + 2.1)
            if y < ridge1:
                t = y / horizon
                glow = max(0.0, 1.0 - math.hypot(x - sun_x, y - sun_y) / (h * 0.45))
                r, g, b = 70 + 120 * t + 150 * glow ** 2, 120 + 90 * t + 110 * glow ** 2, 210 + 30 * t + 20 * glow
            elif y < ridge2:
                shade = (y - ridge1) / max(1.0, ridge2 - ridge1 + 40)
                r, g, b = 92 - 30 * shade, 108 - 20 * shade, 140 - 10 * shade
            elif y < horizon + 60 and x < w * 0.58 + 30 * math.sin(y / 9.0):
                depth = (y - horizon) / 60.0
                ripple = 10 * math.sin(x / 6.0 + y * 1.3) * math.sin(y / 3.0)
                r, g, b = 40 + 50 * depth + ripple, 90 + 40 * depth + ripple, 150 + 30 * depth + ripple
            else:
                depth = (y - horizon) / (h - horizon)
                blade = 18 * math.sin(x / 2.3 + 3 * math.sin(y / 7.0)) * math.sin(y / 1.7)
                r, g, b = 70 + 60 * depth + blade, 130 + 50 * depth + blade, 40 + 20 * depth + blade / 2
            px[x, y] = (clamp(r), clamp(g), clamp(b))
    return img


def viewer():
    x0, y0, x1, y1 = VIEWER
    img = Image.new("RGB", (x1 - x0 + 6, y1 - y0 + 6), DESKTOP)
    d = ImageDraw.Draw(img)
    top = window(d, (0, 0, x1 - x0, y1 - y0), "paisaje.jpg - Visor de fotos", False)
    img.paste(landscape(x1 - x0 - 8, y1 - y0 - top - 6), (4, top + 2))
    return img


def page(width):
    """The reader's whole page, taller than its window."""
    rnd = random.Random(1729)
    words = ("captura pantalla ventana región grabación fotograma paleta color archivo formato "
             "tiempo retraso imagen texto menú cursor desplazamiento lector página sección").split()
    blocks = []
    for n in range(14):
        blocks.append(("h", "%d. %s" % (n + 1, " ".join(rnd.choice(words) for _ in range(3)).capitalize())))
        blocks.append(("p", " ".join(rnd.choice(words) for _ in range(rnd.randint(40, 70))) + "."))
    height = 40 + sum(34 if kind == "h" else 22 * len(wrap(text, width - 60, BODY)) + 14 for kind, text in blocks)
    img = Image.new("RGB", (width, height), (255, 255, 255))
    d = ImageDraw.Draw(img)
    y = 20
    for kind, text in blocks:
        if kind == "h":
            d.text((30, y), text, font=HEADING, fill=(26, 82, 150))
            d.line([(30, y + 28), (width - 30, y + 28)], fill=(200, 210, 225))
            y += 34
        else:
            for line in wrap(text, width - 60, BODY):
                d.text((30, y), line, font=BODY, fill=TEXT)
                y += 22
            y += 14
    return img


MENU_ITEMS = ["Deshacer\tCtrl+Z", "-", "Cortar\tCtrl+X", "Copiar\tCtrl+C", "Pegar\tCtrl+V",
              "Eliminar\tSupr", "-", "Buscar...\tCtrl+F", "Reemplazar...\tCtrl+H", "Ir a...\tCtrl+G",
              "-", "Seleccionar todo\tCtrl+A", "Hora y fecha\tF5"]
MENU_BAR = ["Archivo", "Edición", "Formato", "Ver", "Ayuda"]


def editor(d, i):
    x0, y0, x1, y1 = EDITOR
    top = window(d, EDITOR, "Informe.txt - Bloc de notas", True)
    menu_open = MENU_FROM <= i < MENU_TO
    x = x0 + 8
    spots = []
    for k, name in enumerate(MENU_BAR):
        wdt = UI.getlength(name) + 16
        if k == 1 and menu_open:
            d.rectangle([x, top + 1, x + wdt, top + 20], fill=(204, 228, 247), outline=(153, 209, 255))
        d.text((x + 8, top + 4), name, font=UI, fill=TEXT)
        spots.append((x, wdt))
        x += wdt
    d.line([(x0 + 1, top + 22), (x1 - 1, top + 22)], fill=(210, 210, 210))
    d.rectangle([x0 + 2, top + 23, x1 - 2, y1 - 2], fill=(255, 255, 255))
    typed = TYPED[:int(len(TYPED) * min(i + 1, TYPE_END) // TYPE_END)]
    lines = wrap(typed, x1 - x0 - 40, BODY)
    ty = top + 32
    for line in lines:
        d.text((x0 + 12, ty), line, font=BODY, fill=TEXT)
        ty += 22
    if (i // 8) % 2 == 0 and not menu_open:
        cx = x0 + 12 + int(BODY.getlength(lines[-1])) + 1
        d.rectangle([cx, ty - 21, cx + 1, ty - 4], fill=(0, 0, 0))
    return spots[1][0], top + 21


def menu(d, at, i):
    mx, my = at
    width, rows = 230, [(22 if item != "-" else 9) for item in MENU_ITEMS]
    d.rectangle([mx + 3, my + 3, mx + width + 3, my + sum(rows) + 7], fill=(150, 150, 150))
    d.rectangle([mx, my, mx + width, my + sum(rows) + 4], fill=(249, 249, 249), outline=(160, 160, 160))
    chosen = [k for k, item in enumerate(MENU_ITEMS) if item != "-"][min(10, int((i - MENU_FROM) // 3))]
    y = my + 2
    for k, item in enumerate(MENU_ITEMS):
        if item == "-":
            d.line([(mx + 28, y + 4), (mx + width - 6, y + 4)], fill=(215, 215, 215))
        else:
            name, key = item.split("\t")
            colour = TEXT
            if k == chosen:
                d.rectangle([mx + 2, y, mx + width - 2, y + 21], fill=HIGHLIGHT)
                colour = (255, 255, 255)
            d.text((mx + 30, y + 4), name, font=UI, fill=colour)
            d.text((mx + width - 12 - UI.getlength(key), y + 4), key, font=UI, fill=colour)
        y += rows[k]


def reader(img, d, content, i):
    x0, y0, x1, y1 = READER
    top = window(d, READER, "Manual del programa - Lector", False)
    d.rectangle([x0 + 2, top, x1 - 2, top + 30], fill=(232, 234, 238))
    for k, name in enumerate(("Atrás", "Adelante", "Inicio", "Buscar")):
        d.rectangle([x0 + 8 + 80 * k, top + 4, x0 + 80 + 80 * k, top + 26], fill=(250, 250, 250),
                    outline=(190, 190, 196))
        d.text((x0 + 18 + 80 * k, top + 8), name, font=UI, fill=TEXT)
    view_top, view_h = top + 32, y1 - 2 - (top + 32)
    offset = int(SCROLL_ROWS * max(0, min(i, SCROLL_TO) - SCROLL_FROM))
    img.paste(content.crop((0, offset, content.width, offset + view_h)), (x0 + 2, view_top))
    bar = x1 - 16
    d.rectangle([bar, view_top, x1 - 2, y1 - 2], fill=(236, 236, 236))
    thumb_h = max(30, view_h * view_h // content.height)
    thumb_y = view_top + (view_h - thumb_h) * offset // (content.height - view_h)
    d.rectangle([bar + 3, thumb_y, x1 - 5, thumb_y + thumb_h], fill=(168, 168, 168))


def dialog():
    w, h = DIALOG_SIZE
    img = Image.new("RGBA", (w + 5, h + 5), (0, 0, 0, 0))  # its shadow's corners see through
    d = ImageDraw.Draw(img)
    top = window(d, (0, 0, w, h), "Propiedades", True)
    for k, label in enumerate(("Mostrar la barra de estado", "Ajustar las líneas", "Guardar al salir")):
        y = top + 16 + 26 * k
        d.rectangle([16, y, 30, y + 14], fill=(255, 255, 255), outline=(90, 90, 90))
        if k != 1:
            d.line([(19, y + 7), (22, y + 11), (28, y + 3)], fill=(0, 90, 180), width=2)
        d.text((40, y), label, font=UI, fill=TEXT)
    for k, label in enumerate(("Aceptar", "Cancelar")):
        bx = w - 180 + 88 * k
        d.rectangle([bx, h - 38, bx + 78, h - 12], fill=(225, 225, 225), outline=HIGHLIGHT if k == 0 else (150, 150, 150))
        d.text((bx + 39 - UI.getlength(label) / 2, h - 32), label, font=UI, fill=TEXT)
    return img


def main():
    out = sys.argv[1]
    fps = int(sys.argv[2]) if len(sys.argv) > 2 else FPS
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    base = desktop()
    shown_viewer = viewer()
    content = page(READER[2] - READER[0] - 20)
    box = dialog()
    with open(out + ".tmp", "wb") as f:
        for frame in range(FRAMES * fps // FPS):
            i = frame * FPS / fps  # the moment shown, counted in frames at the base rate
            img = base.copy()
            img.paste(shown_viewer, VIEWER[:2])
            d = ImageDraw.Draw(img)
            reader(img, d, content, i)
            at = editor(d, i)
            if MENU_FROM <= i < MENU_TO:
                menu(d, at, i)
            if i >= DRAG_FROM:
                n = i - DRAG_FROM
                img.paste(box, (int(DIALOG_START[0] + DRAG_STEP[0] * n), int(DIALOG_START[1] + DRAG_STEP[1] * n)), box)
            else:
                img.paste(box, DIALOG_START, box)
            f.write(img.tobytes())
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
