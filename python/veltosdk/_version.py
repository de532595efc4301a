"""The version of the package, which is that of the library it drives."""
__version__ = "2.70.1"
