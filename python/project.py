"""Points the bindings at a build folder of QOrvex1 and picks the one for its Qt."""

import importlib
import os
import re

from pyqtbuild import PyQtProject
from sipbuild import Option, UserException


class QOrvexProject(PyQtProject):
    """qorvex for a Qt 6 build of the library (PyQt6), qorvex5 for a Qt 5 build (PyQt5)."""

    def get_options(self):
        options = super().get_options()
        options.append(Option('orvex_build_dir',
                              help="the QOrvex1 build folder to bind (its Qt decides the binding)",
                              metavar="DIR"))
        return options

    def apply_user_defaults(self, tool):
        if self.orvex_build_dir is None:
            raise UserException("--orvex-build-dir names the library's build folder")
        self.orvex_build_dir = os.path.abspath(self.orvex_build_dir)
        cache = os.path.join(self.orvex_build_dir, 'CMakeCache.txt')
        try:
            with open(cache, encoding='utf-8') as f:
                found = re.search(r'^QORVEX_QT_MAJOR:\w+=(\d)', f.read(), re.MULTILINE)
        except OSError as e:
            raise UserException(f"{cache}: {e.strerror}") from None
        if not found:
            raise UserException(f"{cache} gives no QORVEX_QT_MAJOR")
        self.orvex_qt_major = int(found.group(1))

        # The sip module and ABI of the PyQt the binding extends.
        self.sip_module = f'PyQt{self.orvex_qt_major}.sip'
        self.abi_version = '13' if self.orvex_qt_major == 6 else '12.8'
        super().apply_user_defaults(tool)

        # PyQt's own .sip files, from the PyQt of the interpreter that runs sip-build.
        try:
            pyqt = importlib.import_module(f'PyQt{self.orvex_qt_major}')
        except ImportError as e:
            raise UserException(f"PyQt{self.orvex_qt_major} is not installed: {e}") from None
        self.sip_include_dirs.append(os.path.join(os.path.dirname(pyqt.__file__), 'bindings'))

    def update(self, tool):
        keep = 'qorvex' if self.orvex_qt_major == 6 else 'qorvex5'
        library = 'QOrvex1Qt6' if self.orvex_qt_major == 6 else 'QOrvex1'
        source = os.path.dirname(os.path.abspath(__file__))
        include = os.path.join(os.path.dirname(source), 'include')
        generated = os.path.join(self.orvex_build_dir, 'src', 'include')
        libdir = os.path.join(self.orvex_build_dir, 'src')

        for name in list(self.bindings):
            if name != keep:
                del self.bindings[name]
        bindings = self.bindings[keep]
        bindings.include_dirs = [include, generated, os.path.join(generated, 'QOrvex1')]
        bindings.library_dirs = [libdir]
        bindings.libraries = [library]
        # The module finds the library of the build folder it was built against.
        bindings.builder_settings.append(f'QMAKE_RPATHDIR += {libdir}')
        # IntEnums need sip's ABI 13, which PyQt5's 12 is not.
        if self.orvex_qt_major != 6:
            bindings.disabled_features.append('QOrvex_IntEnums')
        # sip's generated type tables leave the fields of later sip versions out.
        bindings.extra_compile_args = ['-Wno-missing-field-initializers']
