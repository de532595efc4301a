"""The wheel's tag.  The package is pure Python over ctypes; with the
library inside it (veltosdk/_lib/, put there by tools/install_python.py) the
wheel is for this platform but still for any Python 3: py3-none-<platform>,
its files at the wheel's root (platlib).  The rest of the build is in
pyproject.toml."""
import pathlib
import sysconfig

from setuptools import Distribution, setup

try:
    from wheel.bdist_wheel import bdist_wheel
except ImportError:  # no wheel package: pip says what is missing
    bdist_wheel = None

HERE = pathlib.Path(__file__).resolve().parent
options = {}
if bdist_wheel is not None and any((HERE / "veltosdk" / "_lib").glob("*")):
    class NativeDistribution(Distribution):
        """A distribution with a native library: installed as platlib."""

        def has_ext_modules(self):
            return True

    class PlatformWheel(bdist_wheel):
        """Tagged for the platform (setup.cfg's [bdist_wheel] plat_name names
        another), not for this Python's ABI: the library is no extension."""

        def get_tag(self):
            platform = self.plat_name if self.plat_name_supplied else sysconfig.get_platform()
            return "py3", "none", platform.replace("-", "_").replace(".", "_")

    options = {"distclass": NativeDistribution, "cmdclass": {"bdist_wheel": PlatformWheel}}

setup(**options)
