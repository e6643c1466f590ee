#include "engine/core/geometry.h"

namespace eng {

Affine Affine::then(const Affine& o) const {
    Affine r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A collapsed transform (scale 0) has no inverse; map everything far away so that no hit
        // test can succeed through it.
        Affine far;
        far.a = far.d = 0;
        far.tx = far.ty = -1e30f;
        return far;
    }
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace eng
