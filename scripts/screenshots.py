#!/usr/bin/env python3
"""Walks a short day in the real program and saves PNGs of its main screens.

Usage: screenshots.py TESMAR_TESTDRIVE TESMAR_NEWDB OUTPUT_FOLDER (run under a display: see screenshots.sh)
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tesmar_drive import ADMIN_PASSWORD, ADMIN_USER, Program  # noqa: E402


def main():
    tesmar, newdb, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    p = Program(tesmar, newdb, platform="xcb", skip_splash=True)

    def shot(window, name):
        p.wait_for_window(window)
        p.send(cmd="sync")
        time.sleep(0.4)  # let the window paint once on the display
        p.send(cmd="sync")
        p.grab(window, os.path.join(out, name + ".png"))
        print("saved", name)

    def done(window):
        p.close(window)
        p.messages()

    try:
        p.must(cmd="clock", at="2009-07-15T10:00:00")
        p.wait_for_window("fmLogin")
        p.choose("cboUserName", ADMIN_USER)
        p.type("txtpassword", "********")
        shot("fmLogin", "login")
        p.type("txtpassword", ADMIN_PASSWORD)
        p.click("cmdOK")
        p.wait_for_window("frmMDI")
        for extra in ("frmWelcome", "frmTip"):
            if extra in p.windows():
                p.close(extra)
        shot("frmMDI", "main-window")  # while the ticker's first message is in view

        guests = [("Ada Lovelace", "Single Room", "101", "1000"),
                  ("Ben Okafor", "Double Room", "301", "2000"),
                  ("Chen Wei", "Suite Room", "501", "3000")]
        p.trigger("mnuGuCheckIn")
        p.wait_for_window("frmcheckIn")
        for i, (name, kind, room, advance) in enumerate(guests):
            for box, text in [("txtname", name), ("txtaddress", "12 Crescent Road"),
                              ("txtcity", "Bath"), ("txtState", "Somerset"),
                              ("txtCountry", "United Kingdom"), ("txtcompany", "Acme"),
                              ("txtdesignation", "Engineer"), ("txttelephone", "555 0100"),
                              ("txtadvance", advance)]:
                p.type(box, text)
            p.choose("cboRoomType", kind)
            p.choose("cboRoomNo", room)
            if i == len(guests) - 1:
                shot("frmcheckIn", "check-in")
            p.click("cmdAdd")
        done("frmcheckIn")

        p.must(cmd="clock", at="2009-07-17T11:00:00")
        p.trigger("payment")
        p.wait_for_window("frmGuestPayment")
        ids = p.read("Combo1")["items"]
        p.choose("Combo1", ids[1])
        p.choose("Combo2", "Accomodation")
        p.type("Text3", "1500")
        p.click("Command1")
        p.choose("Combo2", "Bar")
        p.type("Text3", "250")
        shot("frmGuestPayment", "payment")
        p.click("Command1")
        done("frmGuestPayment")

        p.trigger("mnuGuCheckOut")
        p.wait_for_window("frmCheckOut")
        p.choose("cboGuID", ids[1])
        shot("frmCheckOut", "check-out")
        done("frmCheckOut")

        p.trigger("mnuRptDaily")
        shot("frmReport", "daily-report")
        done("frmReport")

        p.trigger("mnuEmpAdd")
        p.wait_for_window("frmEmployeeAdd")
        for box, text in [("txtemployeename", "Eve Stone"), ("txtaddress", "4 Mill Lane"),
                          ("txtcity", "Bath"), ("txtstate", "Somerset"), ("txtpin", "BA1 1AA"),
                          ("txtphone", "555 0200"), ("txteduqualification", "Diploma"),
                          ("txtdesignation", "Receptionist"), ("txtExp", "3 years")]:
            p.type(box, text)
        p.choose("cboDepartment", "Front Office")
        shot("frmEmployeeAdd", "employee-add")
        p.click("cmdAdd")
        done("frmEmployeeAdd")

        p.trigger("pay")
        p.wait_for_window("frmPayroll")
        employee = p.read("Combo1", window="frmPayroll")["items"][0]
        p.choose("Combo1", employee, window="frmPayroll")
        p.choose("Combo2", "July", window="frmPayroll")
        for box, text in [("Text1", "160"), ("Text2", "12.5"), ("Text3", "2000"),
                          ("Text4", "150"), ("Text5", "80"), ("Text8", "100")]:
            p.type(box, text, window="frmPayroll")
        p.click("Command1", window="frmPayroll")
        shot("frmPayroll", "payroll")
        done("frmPayroll")

        p.trigger("backup")
        shot("frmBackup", "backup")
        done("frmBackup")

    finally:
        p.quit()
        shutil.rmtree(p.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
