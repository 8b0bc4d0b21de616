/*
 * Builds a key from stacked rounded rectangles, back to front: hot rim, shadow, dark edge, bevel,
 * indicator and label. The look first settles two working colours, base and ink, and almost all
 * later shades derive from them, so the state adjustments must come before any drawing. The canvas
 * is the only thing changed.
 */
#include "tools/covergen/KeyPainter.h"

namespace CoverGen {

Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1}, t); }
Color Darken(Color c, float t) { return Mix(c, Color{0, 0, 0}, t); }

void PaintKey(Canvas& canvas, const Rect& key, const std::string& label, const KeyStyle& style,
              const ButtonLook& look) {
    // Pressed wins over hot and grayed, while checked combines with any of them.
    const bool pressed = look.pressed;
    const bool hot = look.hot && !pressed;
    const bool grayed = look.grayed && !pressed;
    const float r = style.radius;

    Color base = look.checked ? style.checkedBody : style.body;
    Color ink = look.checked ? style.checkedLabel : style.label;
    if (grayed) {
        base = Mix(base, style.face, 0.6f);
        // Fades towards the already faded base, so the label loses contrast with the key as it is
        // really painted.
        ink = Mix(ink, base, 0.7f);
    }
    if (hot) base = Lighten(base, 0.18f);
    if (pressed) base = Darken(base, 0.12f);

    // The rectangle and radius grow by 2 and the band is 2 wide, so the rim fills exactly the ring
    // between the key's edge and 2 pixels outside it.
    if (hot) canvas.StrokeRoundRect(key.Inset(-2.0f), r + 2.0f, 2.0f, Solid(style.glow), 0.7f);
    if (pressed) {
        canvas.FillRoundRect(key.Offset(0, 0.5f), r, Solid(style.shadow), 0.22f, 1.2f);
    } else if (!grayed) {
        canvas.FillRoundRect(key.Offset(0, 1.6f), r, Solid(style.shadow), 0.42f, 2.2f);
    } else {
        canvas.FillRoundRect(key.Offset(0, 0.8f), r, Solid(style.shadow), 0.15f, 1.5f);
    }

    // Label and indicator are placed from body rather than key, so they sink with it by one pixel.
    Rect body = pressed ? key.Offset(0, 1.0f) : key;
    canvas.FillRoundRect(body, r, Solid(Darken(base, grayed ? 0.12f : 0.3f)));
    Rect inner = body.Inset(1.0f);
    const float ir = r - 1.0f;
    if (pressed) {
        // A dark band along the top edge reads as the key sitting below the face.
        canvas.FillRoundRect(inner, ir, Solid(Darken(base, 0.28f)));
        Rect lower{inner.x0, inner.y0 + 1.6f, inner.x1, inner.y1};
        canvas.FillRoundRect(lower, ir, VerticalGradient(lower.y0, Darken(base, 0.08f), lower.y1, Lighten(base, 0.05f)));
    } else {
        float shine = grayed ? 0.2f : 0.5f;
        canvas.FillRoundRect(inner, ir, Solid(Lighten(base, shine)));
        Rect lower{inner.x0, inner.y0 + 1.2f, inner.x1, inner.y1};
        float top = grayed ? 0.04f : 0.12f, bottom = grayed ? 0.02f : 0.08f;
        canvas.FillRoundRect(lower, ir, VerticalGradient(lower.y0, Lighten(base, top), lower.y1, Darken(base, bottom)));
    }

    float cx = (body.x0 + body.x1) * 0.5f;
    float cy = (body.y0 + body.y1) * 0.5f;
    if (style.hasLed) {
        float ledX = body.x0 + 11.0f;
        // Shifts the label right to make room for the indicator, which spans 8 to 14 pixels from
        // the key's left edge.
        cx += 5.0f;
        Rect led{ledX - 3.0f, cy - 3.0f, ledX + 3.0f, cy + 3.0f};
        if (look.checked) {
            // The 6-pixel dot grows to 13, and half of that as radius keeps the halo circular.
            canvas.FillRoundRect(led.Inset(-3.5f), 6.5f, Solid(style.led), 0.35f, 3.0f);
            canvas.FillRoundRect(led, 3.0f, Solid(style.led));
            canvas.FillRoundRect(Rect{ledX - 1.5f, cy - 2.2f, ledX + 0.5f, cy - 0.2f}, 1.0f,
                                 Solid(Lighten(style.led, 0.7f)), 0.8f);
        } else {
            canvas.FillRoundRect(led, 3.0f, Solid(Darken(base, 0.45f)));
            canvas.FillRoundRect(led.Inset(1.0f), 2.0f, Solid(Mix(Darken(base, 0.25f), style.led, 0.12f)));
        }
    }
    DrawTextCentered(canvas, label, cx, cy, style.text, Solid(ink));
}

}  // namespace CoverGen
