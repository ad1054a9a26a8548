import io
import os
import signal
import sys
import time

from PIL import Image, ImageOps


# What remove keeps of each photo, for a library that grows as it works.
_kept = []


def _mask_of(image, model_name):
    # Each model gives its own mask, so that a result tells its model.
    shift = sum(model_name.encode()) % 256
    return image.convert("L").point(lambda value: (value + shift) % 256)


def remove(
    data,
    alpha_matting=False,
    alpha_matting_foreground_threshold=240,
    alpha_matting_background_threshold=10,
    alpha_matting_erode_size=10,
    session=None,
    only_mask=False,
    post_process_mask=False,
    bgcolor=None,
    *args,
    **kwargs,
):
    if session is None:
        from .session_factory import new_session

        session = new_session("u2net", *args, **kwargs)
    image = ImageOps.exif_transpose(Image.open(io.BytesIO(data)))
    if image.width == int(os.environ.get("FAKE_REMBG_DIE_ON_WIDTH", "-1")):
        sys.stderr.write("onnxruntime: segmentation fault in the model\n")
        sys.stderr.flush()
        os.kill(os.getpid(), signal.SIGKILL)
    if os.environ.get("FAKE_REMBG_CHATTY"):
        print(f"rembg: {image.width}x{image.height}")
    time.sleep(float(os.environ.get("FAKE_REMBG_PHOTO_SECONDS", "0")))
    if image.width == int(os.environ.get("FAKE_REMBG_SLOW_WIDTH", "-1")):
        time.sleep(60)
    _kept.append(b"\x01" * (int(os.environ.get("FAKE_REMBG_PHOTO_MB", "0")) * 1024 * 1024))
    warmup = [int(mb) for mb in os.environ.get("FAKE_REMBG_WARMUP_MB", "").split(",") if mb]
    if len(session.grown) < len(warmup):
        session.grown.append(b"\x01" * (warmup[len(session.grown)] * 1024 * 1024))
    mask = _mask_of(image, session.model_name)
    if only_mask:
        cutout = mask
    else:
        cutout = image.convert("RGBA")
        cutout.putalpha(mask)
        if alpha_matting:
            cutout = cutout.point(lambda value: value // 2 * 2)
        # As rembg does: any colour, a transparent one too, is laid under the
        # cut-out (what lies under a transparent pixel changes).
        if bgcolor is not None:
            background = Image.new("RGBA", cutout.size, tuple(bgcolor))
            cutout = Image.alpha_composite(background, cutout)
    out = io.BytesIO()
    cutout.save(out, "PNG")
    return out.getvalue()
