import sys
from PyQt6.QtWidgets import QApplication
from qorvex import QOrvex, LoadError

app = QApplication(sys.argv)
try:
    window = QOrvex.createFromFile("ui/main.xml")
except LoadError as error:  # missing, unreadable or not an "orvex" file
    sys.exit(f"main.xml: {error}")
window.show()
sys.exit(app.exec())
