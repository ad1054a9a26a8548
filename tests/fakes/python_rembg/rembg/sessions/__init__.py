import os

sessions_names = [
    "u2net",
    "u2netp",
    "u2net_human_seg",
    "u2net_cloth_seg",
    "silueta",
    "isnet-general-use",
    "isnet-anime",
    "sam",
    "birefnet-general",
]


def _flat_folder():
    return os.path.expanduser(
        os.getenv("U2NET_HOME", os.path.join(os.getenv("XDG_DATA_HOME", "~"), ".u2net"))
    )


class FlatSession:
    """Where rembg up to 2.0.77 keeps a model: <folder>/<model>.onnx."""

    model = "u2net"

    @classmethod
    def name(cls, *args, **kwargs):
        return cls.model

    @classmethod
    def checksum_disabled(cls, *args, **kwargs):
        return os.getenv("MODEL_CHECKSUM_DISABLED", None) is not None

    @classmethod
    def u2net_home(cls, *args, **kwargs):
        return _flat_folder()

    @classmethod
    def model_file(cls):
        path = os.path.join(cls.u2net_home(), cls.name() + ".onnx")
        usable = os.path.exists(path) and (cls.checksum_disabled() or os.path.getsize(path) > 0)
        return path, usable


class ModelsSession(FlatSession):
    """Where rembg 2.0.80 and later keeps a model: <root>/models/<model>/
    <model>.onnx, and still finds one in the flat folder."""

    @classmethod
    def legacy_home(cls, *args, **kwargs):
        return _flat_folder()

    @classmethod
    def rembg_home(cls, *args, **kwargs):
        if os.getenv("U2NET_HOME"):
            return cls.legacy_home()
        xdg = os.getenv("XDG_DATA_HOME")
        default = os.path.join(xdg, "rembg") if xdg else os.path.join("~", ".rembg")
        return os.path.expanduser(os.getenv("REMBG_HOME", default))

    @classmethod
    def model_dir(cls, *args, **kwargs):
        return os.path.join(cls.rembg_home(), "models", cls.name())

    @classmethod
    def resolve_existing(cls, fname, *args, **kwargs):
        for folder in (cls.model_dir(), cls.legacy_home()):
            if os.path.exists(os.path.join(folder, fname)):
                return os.path.join(folder, fname)
        return None

    @classmethod
    def model_file(cls):
        existing = cls.resolve_existing(cls.name() + ".onnx")
        if existing:
            return existing, True
        return os.path.join(cls.model_dir(), cls.name() + ".onnx"), False


# FAKE_REMBG_LAYOUT=models: the newer layout; otherwise the flat one.
_layout = ModelsSession if os.environ.get("FAKE_REMBG_LAYOUT") == "models" else FlatSession
sessions_class = [type(name, (_layout,), {"model": name}) for name in sessions_names]
