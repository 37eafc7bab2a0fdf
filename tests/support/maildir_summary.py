"""Prints one line per message of a Maildir: recipient, subject, From name and
address, the length of any text body, and each attachment's name and SHA-256."""
import hashlib
import mailbox
import sys
from email import policy
from email.parser import BytesParser
from email.utils import parseaddr

for key, raw in sorted(mailbox.Maildir(sys.argv[1], factory=None).items()):
    message = BytesParser(policy=policy.default).parsebytes(raw.as_bytes())
    name, address = parseaddr(message["From"])
    body = sum(len(part.get_content()) for part in message.walk()
               if part.get_content_maintype() == "text" and not part.is_attachment())
    attachments = ["%s:%s" % (part.get_filename(), hashlib.sha256(part.get_payload(decode=True)).hexdigest())
                   for part in message.iter_attachments()]
    print("|".join([parseaddr(message["To"])[1], str(message["Subject"]), name, address, "body=%d" % body]
                   + attachments))
