package com.example.notes;

import com.quillor.zx.jniinterface.AesEcb;
import com.quillor.zx.platformtools.SpellMap;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import javax.crypto.Cipher;
import javax.crypto.spec.SecretKeySpec;

/**
 * Loads libVokCommon.so and libVokNotes.so from java.library.path, calls the
 * peers of the jar and the notes natives, and prints what they gave. Exits 1
 * when the native encryption disagrees with javax.crypto.
 */
public final class NotesMain {
    private NotesMain() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("VokCommon");
        System.loadLibrary("VokNotes");

        byte[] key = "0123456789abcdef".getBytes(StandardCharsets.US_ASCII);
        byte[] body = "meet at noon".getBytes(StandardCharsets.UTF_8);
        Cipher cipher = Cipher.getInstance("AES/ECB/PKCS5Padding");
        cipher.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(key, "AES"));
        byte[] expected = cipher.doFinal(body);

        byte[] sealed = Notes.seal(body, key);
        byte[] byPeer = AesEcb.aesCryptEcb(body, key, true, true);
        System.out.println("title: " + Notes.title("<t>Plan</t> details"));
        System.out.println("untitled: " + Notes.title("Plan</t>"));
        System.out.println("seal matches javax.crypto: " + Arrays.equals(sealed, expected));
        System.out.println("AesEcb matches javax.crypto: " + Arrays.equals(byPeer, expected));
        // GBK D6D8 is the character for "heavy".
        System.out.println("spell D6D8: " + SpellMap.spellGetJni(0xD6 - 0x81, 0xD8 - 0x3F));
        if (!Arrays.equals(sealed, expected) || !Arrays.equals(byPeer, expected)) {
            System.exit(1);
        }
    }
}
