"""The cloud save server for the game's tests, written from the protocol as the game's
server speaks it: one POST endpoint "/Game/Server.php" with URL-encoded form fields,
replies made of tags.

Usage: cloud_server.py --cert FILE --key FILE --client-key KEY --salt SALT

Every form field is hostile: lengths are limited, the database is reached through bound
parameters only, and a password (its MD5 digest, as the game sends it) is kept only as a
slow salted hash. App commands over stdin (beside gwhttps's): {"cmd": "account",
"mail": M} gives the account's id, newsletter choice, save and digest; {"cmd":
"set_save", "mail": M, "save": S} stores a save as another device would. App faults:
"wrong_digest" (the next save reply carries a digest that does not match),
"unclosed_save" (the next save reply lacks "</SAVE_DATA>"), "send_save" (the next login
sends the save even when its digest matches the one sent).
"""

import argparse
import hashlib
import hmac
import os
import sqlite3
import sys
import threading
from urllib.parse import parse_qsl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import gwhttps  # noqa: E402

ENDPOINT = "/Game/Server.php"
LIMITS = {"Action": 32, "Hash": 64, "GameName": 64, "GameVersion": 32, "SID": 128,
          "Mail": 254, "Password": 32, "NewPassword": 32, "DeviceId": 128,
          "FirstLogin": 1, "SaveName": 64, "SaveData": 1024 * 1024, "DataMD5": 32,
          "Newsletter": 1, "lang": 8}
HASH_ROUNDS = 60000


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def is_hex32(s):
    return len(s) == 32 and all(c in "0123456789abcdef" for c in s)


class CloudApp:
    def __init__(self, client_key, salt):
        self.client_key = client_key
        self.salt = salt
        self.lock = threading.Lock()
        self.db = sqlite3.connect(":memory:", check_same_thread=False)
        self.reset()

    def reset(self):
        with self.lock:
            self.db.executescript(
                "DROP TABLE IF EXISTS accounts; DROP TABLE IF EXISTS saves;"
                "CREATE TABLE accounts (mail TEXT PRIMARY KEY, id INTEGER UNIQUE,"
                " pw_salt BLOB, pw_hash BLOB, newsletter INTEGER);"
                "CREATE TABLE saves (mail TEXT, name TEXT, data TEXT, digest TEXT,"
                " PRIMARY KEY (mail, name));")
            self.next_id = 1001

    # Passwords -----------------------------------------------------------------
    @staticmethod
    def hash_password(digest, salt):
        return hashlib.pbkdf2_hmac("sha256", digest.encode(), salt, HASH_ROUNDS)

    def check_login(self, mail, digest):
        row = self.db.execute("SELECT id, pw_salt, pw_hash, newsletter FROM accounts WHERE mail=?",
                              (mail,)).fetchone()
        if not row:
            # Same work for an unknown address, so timing tells nothing.
            self.hash_password(digest, b"0" * 16)
            return None
        if not hmac.compare_digest(self.hash_password(digest, row[1]), row[2]):
            return None
        return row

    # Requests ------------------------------------------------------------------
    def handle(self, method, path, body, faults):
        if method != "POST" or path != ENDPOINT:
            return 404, b"not found", "text/plain"
        try:
            text = body.decode("utf-8")
            pairs = parse_qsl(text, keep_blank_values=True, strict_parsing=bool(text),
                              max_num_fields=32)
        except (UnicodeDecodeError, ValueError):
            return 200, b"<ERROR=tCloudErrorBadRequest>", "text/plain"
        form = {}
        for name, value in pairs:
            if name not in LIMITS or len(value) > LIMITS[name] or name in form:
                return 200, b"<ERROR=tCloudErrorBadRequest>", "text/plain"
            form[name] = value
        if form.get("Hash") != self.client_key:
            return 200, b"<ERROR=tCloudErrorBadRequest#401>", "text/plain"
        with self.lock:
            reply = self.act(form, faults)
        return 200, reply.encode("utf-8"), "text/plain; charset=utf-8"

    def save_tags(self, data, digest, faults):
        if faults.take_app("wrong_digest"):
            digest = md5(data + "x" + self.salt)
        if faults.take_app("unclosed_save"):
            return "<SAVE_DATA>" + data
        return "<SAVE_DATA>" + data + "</SAVE_DATA><DATA_MD5>" + digest + "</DATA_MD5>"

    def act(self, form, faults):
        action = form.get("Action", "")
        mail = form.get("Mail", "")
        password = form.get("Password", "")
        if action == "SendResetPassword":
            # The same answer for every address: the reply must not tell who has an account.
            return "<SEND_RESETPASSWORD_OK>" if "@" in mail else "<ERROR=tCloudEnterValidEmailMessage>"
        if not mail or not is_hex32(password):
            return "<ERROR=tCloudErrorBadRequest>"
        if action == "Register":
            if self.db.execute("SELECT 1 FROM accounts WHERE mail=?", (mail,)).fetchone():
                return "<ERROR=tCloudErrorAccountExists>"
            salt = os.urandom(16)
            acc_id = self.next_id
            self.next_id += 1
            news = 1 if form.get("Newsletter") == "1" else 0
            self.db.execute("INSERT INTO accounts VALUES (?, ?, ?, ?, ?)",
                            (mail, acc_id, salt, self.hash_password(password, salt), news))
            return self.login_ok(acc_id, news, mail)
        account = self.check_login(mail, password)
        if account is None:
            return "<ERROR=tCloudErrorWrongLogin>"
        acc_id, _, _, news = account
        if action == "Login":
            reply = self.login_ok(acc_id, news, mail)
            if "DataMD5" in form:
                name = form.get("SaveName", "")
                row = self.db.execute("SELECT data, digest FROM saves WHERE mail=? AND name=?",
                                      (mail, name)).fetchone()
                if row is None:
                    reply += "<SAVE_DATA></SAVE_DATA>"
                elif row[1] == form["DataMD5"] and not faults.take_app("send_save"):
                    reply += "<DATA_MD5>" + row[1] + "</DATA_MD5>"
                else:
                    reply += self.save_tags(row[0], row[1], faults)
            return reply
        if action == "LoadGameSave":
            row = self.db.execute("SELECT data, digest FROM saves WHERE mail=? AND name=?",
                                  (mail, form.get("SaveName", ""))).fetchone()
            return self.save_tags(row[0], row[1], faults) if row else "<SAVE_DATA></SAVE_DATA>"
        if action == "StoreGameSave":
            data = form.get("SaveData", "")
            digest = form.get("DataMD5", "")
            if not hmac.compare_digest(md5(data + self.salt), digest):
                return "<ERROR=tCloudErrorBadRequest#md5>"
            self.db.execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, ?)",
                            (mail, form.get("SaveName", ""), data, digest))
            return "<SAVE_OK>"
        if action == "ChangePassword":
            new = form.get("NewPassword", "")
            if not is_hex32(new):
                return "<ERROR=tCloudErrorBadRequest>"
            salt = os.urandom(16)
            self.db.execute("UPDATE accounts SET pw_salt=?, pw_hash=? WHERE mail=?",
                            (salt, self.hash_password(new, salt), mail))
            return "<CHANGE_OK>"
        if action == "DeleteAccount":
            self.db.execute("DELETE FROM saves WHERE mail=?", (mail,))
            self.db.execute("DELETE FROM accounts WHERE mail=?", (mail,))
            return "<OK>"
        if action == "SetNewsletter":
            self.db.execute("UPDATE accounts SET newsletter=? WHERE mail=?",
                            (1 if form.get("Newsletter") == "1" else 0, mail))
            return "<OK>"
        return "<ERROR=tCloudErrorBadRequest>"

    @staticmethod
    def login_ok(acc_id, news, mail):
        import base64
        name = base64.b64encode(mail.split("@")[0].encode("utf-8")).decode()
        return ("<LOGIN_OK><ACCOUNT_ID=%d><NEWSLETTER=%d><PLAYER_NAME=%s>"
                % (acc_id, news, name))

    # Commands ------------------------------------------------------------------
    def command(self, cmd):
        with self.lock:
            name = cmd.get("cmd")
            mail = cmd.get("mail", "")
            if name == "account":
                row = self.db.execute("SELECT id, newsletter FROM accounts WHERE mail=?",
                                      (mail,)).fetchone()
                save = self.db.execute("SELECT data, digest FROM saves WHERE mail=?",
                                       (mail,)).fetchone()
                return {"exists": bool(row), "id": row[0] if row else 0,
                        "newsletter": row[1] if row else 0,
                        "save": save[0] if save else None,
                        "digest": save[1] if save else None}
            if name == "set_save":
                data = cmd["save"]
                self.db.execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, ?)",
                                (mail, cmd.get("name", "gameplay"), data, md5(data + self.salt)))
                return {}
            raise ValueError("unknown command " + str(name))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--client-key", required=True)
    p.add_argument("--salt", required=True)
    a = p.parse_args()
    gwhttps.serve(CloudApp(a.client_key, a.salt), a.cert, a.key)


if __name__ == "__main__":
    main()
